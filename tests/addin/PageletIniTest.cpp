/*
 * Writes small Pagelet.ini files and checks the server list read from them, including its size
 * limits, and the widget type chosen from a caption.
 */
#include "addin/PageletIni.h"

#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

namespace ob::addin {
namespace {

TEST(PageletIni, ListsTheServersInFileOrderWithCaptionAndTooltip) {
  auto dir = ob::test::FreshDir("pagelet-ini");
  ob::test::WriteBytes(dir / "Pagelet.ini",
                       "[PageletServer.ZadezarUvid]\r\nname=Menu\r\ndes=Drop-down menu\r\n"
                       "[Missing.Server]\r\nname=Arbor\r\n"
                       "[Glider.Server]\r\ndes=Image scroller\r\nname=Glider\r\n");
  // Reading lists what the file says without asking whether a server exists. A missing des gives
  // an empty tooltip, and the last section shows that the order of keys doesn't matter.
  PageletServerList list = ReadPageletIni(PageletIniPath(dir.string()));
  ASSERT_TRUE(list.ok);
  ASSERT_EQ(list.servers.size(), 3u);
  EXPECT_EQ(list.servers[0].progId, "PageletServer.ZadezarUvid");
  EXPECT_EQ(list.servers[0].caption, "Menu");
  EXPECT_EQ(list.servers[0].tooltip, "Drop-down menu");
  EXPECT_EQ(list.servers[1].caption, "Arbor");
  EXPECT_EQ(list.servers[1].tooltip, "");
  EXPECT_EQ(list.servers[2].progId, "Glider.Server");
  EXPECT_EQ(list.servers[2].caption, "Glider");
}

TEST(PageletIni, MissingOrEmptyFileIsNotOk) {
  auto dir = ob::test::FreshDir("pagelet-ini-empty");
  EXPECT_FALSE(ReadPageletIni((dir / "Pagelet.ini").string()).ok);
  // The file has content but no section, and a key outside a section makes no server.
  ob::test::WriteBytes(dir / "Pagelet.ini", "; no servers\r\nname=x\r\n");
  EXPECT_FALSE(ReadPageletIni((dir / "Pagelet.ini").string()).ok);
}

TEST(PageletIni, SectionNamesBeyondTheBufferAreLeftOutWhole) {
  auto dir = ob::test::FreshDir("pagelet-ini-long");
  std::string text;
  for (int i = 0; i < 300; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "Server.Number%06d", i);  // 19 characters and the NUL
    text += std::string("[") + name + "]\r\nname=" + std::string(5000, 'c') + "\r\n";
  }
  ob::test::WriteBytes(dir / "Pagelet.ini", text);
  PageletServerList list = ReadPageletIni((dir / "Pagelet.ini").string());
  // Each name takes 20 bytes with its NUL. 204 names take 4080 bytes; one more would need 4100,
  // beyond a 4096-byte buffer. The name that doesn't fit is dropped, not cut, so the last is
  // number 203.
  ASSERT_EQ(list.servers.size(), 204u);
  EXPECT_EQ(list.servers.back().progId, "Server.Number000203");
  // A value is cut instead: of 5000 characters 4095 remain, which with the NUL make 4096.
  EXPECT_EQ(list.servers[0].caption.size(), 4095u);
}

TEST(PageletIni, OnlyExactArborAndGliderCaptionsChooseTheirTypes) {
  EXPECT_EQ(WidgetTypeFromCaption("Arbor"), kArbor);
  EXPECT_EQ(WidgetTypeFromCaption("Glider"), kGlider);
  // Case and a trailing blank count, and whatever doesn't match, even an empty caption, falls back
  // to the drop-down menu.
  for (const char* other : {"arbor", "GLIDER", "Menu", "", "Arbor "}) EXPECT_EQ(WidgetTypeFromCaption(other), kDropDownMenu);
}

}  // namespace
}  // namespace ob::addin
