/*
 * Drives a pagelet server through its automation interface, by numeric dispatch id and by member
 * name, and checks the returned values, the HRESULTs and the files and menu state behind them. The
 * fixture makes a server for each of its tests and releases it afterwards, and it also clears the
 * config runner, which belongs to the class and not to one object. Values cross the interface as
 * Variant, whose coercions have a test of their own. The class registry test needs no server: it
 * points an environment variable at a fresh file, then registers, looks up, creates and
 * unregisters in that order.
 */
#include "app/CPageletServer.h"
#include "model/MenuPagelet.h"
#include "pgt/MenuFile.h"
#include "platform/Automation.h"
#include "platform/Profile.h"
#include "platform/RecordingPrompt.h"
#include "tests/support/TestAppContext.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

namespace ob {
namespace {

class AutomationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The server is reference counted, so TearDown gives it up with Release and not with delete.
    server = new CPageletServer();
  }
  void TearDown() override {
    server->Release();
    // The runner is static and outlives the server. ConfigRunsTheDesignerOnceAtATime installs one
    // that captures its locals by reference, so leaving it in place would let a later Config call
    // reach variables that are gone.
    CPageletServer::SetConfigRunner({});
  }
  test::TestAppContext context;
  CPageletServer* server = nullptr;
};

TEST_F(AutomationTest, MembersKeepTheirDispatchIdsAndAnswerBothInterfaces) {
  // The entry at index i must have dispatch id i + 1: "ProgID" is 1, "GetHTMLBody" at index 18 is
  // 19, "SetSavePath" is 39. The nullptr at index 15 keeps the gap at id 16. Clients may have
  // these numbers compiled in, so a name put in the middle of the list would shift every id after
  // it.
  const char* names[] = {"ProgID", "Title", "Description", "BitmapFileName", "PreviewPath", "LastUpdateTime",
                         "ReadConfigFile", "WriteConfigFile", "Config", "GetPageletTypeID", "GetPageletNameID",
                         "GetMenuTextID", "GetMessageTextID", "GetTipsTextID", "GetIconID", nullptr,
                         "GetHTMLSegmentNumber", "GetHTMLPosition", "GetHTMLBody", "GetResourceInstance",
                         "GetResourceNumber", "GetResourceName", "GetResourceLocalPath", "GetResourceWebPath",
                         "GetResourceLocalPathByName", "GetResourceWebPathByName", "SetResourceLocalPath",
                         "WriteConfigFileEx", "ConfigModeless", "EndConfigModeless", "UpdateCmdUI",
                         "PreparePreviewFile", "RefreshPreview", "Modified", "ShowPreview", "PreTranslateMessage",
                         "TargetHTMLFile", "SetShowNewDlg", "SetSavePath"};
  for (int id = 1; id <= 39; ++id) {
    if (!names[id - 1]) continue;
    EXPECT_EQ(server->GetIdOfName(names[id - 1]), id) << names[id - 1];
  }
  EXPECT_EQ(server->GetIdOfName("gethtmlbody"), 19) << "names compare without case";
  EXPECT_EQ(server->GetIdOfName("Nothing"), DISPID_UNKNOWN);
  // Id 16 is the gap in the table, so invoking it must report an unknown member and not run a
  // neighbour.
  EXPECT_EQ(server->Invoke(16, DISPATCH_METHOD, {}, nullptr), DISP_E_MEMBERNOTFOUND);
  void* a = nullptr;
  void* b = nullptr;
  ASSERT_EQ(server->QueryInterface(CPageletServer::kIidPagelet, &a), S_OK);
  ASSERT_EQ(server->QueryInterface("{72abb5c9-998b-4720-8a21-ef0912a78aa0}", &b), S_OK);
  EXPECT_EQ(a, b);
  // Each successful QueryInterface adds a reference, so both pointers are released although they
  // are equal. The failed query below adds none and needs no Release.
  static_cast<Dispatch*>(a)->Release();
  static_cast<Dispatch*>(b)->Release();
  EXPECT_EQ(server->QueryInterface("{00000000-0000-0000-0000-000000000001}", &a), E_NOINTERFACE);
}

TEST_F(AutomationTest, ConstantAndEmptyMembers) {
  struct Case { const char* name; std::vector<Variant> args; Variant expected; };
  // Each row is one call with its arguments and the expected answer. Position 1 is "script" and
  // position 2 is "cursor"; position 0, below the first segment, also gives "cursor" and no error.
  const Case cases[] = {
      {"GetPageletTypeID", {}, Variant::I4(1)},
      {"GetPageletNameID", {}, Variant::I4(2)},
      {"GetMenuTextID", {}, Variant::I4(3)},
      {"GetMessageTextID", {}, Variant::I4(4)},
      {"GetTipsTextID", {}, Variant::I4(99)},
      {"GetIconID", {Variant::I2(32)}, Variant::I4(128)},
      {"GetHTMLSegmentNumber", {}, Variant::I2(2)},
      {"GetHTMLPosition", {Variant::I2(1)}, Variant::Text("script")},
      {"GetHTMLPosition", {Variant::I2(0)}, Variant::Text("cursor")},
      {"GetHTMLPosition", {Variant::I2(2)}, Variant::Text("cursor")},
      {"GetResourceInstance", {}, Variant::I4(CPageletServer::kResourceToken)},
      {"ConfigModeless", {Variant::I4(5)}, Variant::I4(0)},
      {"EndConfigModeless", {}, Variant::I4(0)},
      {"PreparePreviewFile", {}, Variant::Text("")},
      {"Modified", {}, Variant::I4(0)},
      {"ShowPreview", {}, Variant::I4(0)},
      {"PreTranslateMessage", {Variant::I4(7)}, Variant::I4(0)},
  };
  for (const Case& c : cases) EXPECT_EQ(server->Call(c.name, c.args), c.expected) << c.name;
  // The write is accepted with S_OK but changes nothing: reading the property back still gives 0.
  EXPECT_EQ(server->Put("Modified", Variant::I4(1)), S_OK);
  EXPECT_EQ(server->Get("Modified"), Variant::I4(0));
  // Starting at 9 shows that a member without a return value empties the caller's result and does
  // not merely leave it alone.
  Variant result = Variant::I4(9);
  EXPECT_EQ(server->InvokeByName("UpdateCmdUI", DISPATCH_METHOD, {}, &result), S_OK);
  EXPECT_TRUE(result.isEmpty());
  EXPECT_EQ(server->InvokeByName("RefreshPreview", DISPATCH_METHOD, {Variant::I4(1)}, nullptr), S_OK);
  // GetIconID takes one argument, so a second one is refused and not ignored.
  EXPECT_EQ(server->InvokeByName("GetIconID", DISPATCH_METHOD, {Variant::I2(1), Variant::I2(2)}, nullptr),
            DISP_E_BADPARAMCOUNT);
}

TEST_F(AutomationTest, DescriptionPropertiesAndLastUpdateTimeInTheCLocale) {
  EXPECT_EQ(server->Get("ProgID"), Variant::Text(""));
  for (const char* name : {"ProgID", "Title", "Description", "PreviewPath", "TargetHTMLFile", "BitmapFileName"}) {
    ASSERT_EQ(server->Put(name, Variant::Text(std::string("v-") + name)), S_OK) << name;
    EXPECT_EQ(server->Get(name).ToText(), std::string("v-") + name);
  }
  // A Null is stored as empty text, so a client can clear a property this way.
  EXPECT_EQ(server->Put("PreviewPath", Variant::Null()), S_OK);
  EXPECT_EQ(server->Get("PreviewPath"), Variant::Text(""));

  // A second server is needed because the loop above has already set BitmapFileName on the
  // fixture's one. Here the first read must itself create the map entry, and an unset date must
  // read as 0.
  CPageletServer* fresh = new CPageletServer();
  EXPECT_EQ(fresh->Get("BitmapFileName"), Variant::Text(""));
  EXPECT_EQ(fresh->menu().descriptionMap.count("BitmapFileName"), 1u) << "reading creates the empty entry";
  EXPECT_EQ(fresh->Get("LastUpdateTime"), Variant::Date(0));
  fresh->Release();

  const char* saved = std::setlocale(LC_NUMERIC, nullptr);
  // The text setlocale returns may be overwritten by the next setlocale call, so it is copied
  // before the locale changes.
  const std::string previous = saved ? saved : "C";
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");  // a decimal comma, where the system has it
  // The date is kept as text with nine decimals and a point. Formatting that followed the German
  // locale would give "40000,500000000", and a reader expecting a point would lose the half day.
  // Where the locale is not installed, setlocale changes nothing and the checks run in the current
  // one.
  ASSERT_EQ(server->Put("LastUpdateTime", Variant::Date(40000.5)), S_OK);
  EXPECT_EQ(server->menu().descriptionMap["LastUpdateTime"], "40000.500000000");
  EXPECT_EQ(server->Get("LastUpdateTime"), Variant::Date(40000.5));
  std::setlocale(LC_NUMERIC, previous.c_str());
}

TEST_F(AutomationTest, ReadWriteHtmlAndResources) {
  const auto dir = test::FreshDir("automation");
  // A file that cannot be read is answered with false as the call's result, not with a failed
  // call.
  EXPECT_EQ(server->Call("ReadConfigFile", {Variant::Text((dir / "missing.pgt").string())}), Variant::Bool(false));
  ASSERT_EQ(server->Call("ReadConfigFile", {Variant::Text(test::FixturePath("pgt/menu.pgt").string())}), Variant::Bool(true));
  const std::string out = (dir / "out.pgt").string();
  Profile::Get().WriteInt("Options", "No Save PGT resource", 1);
  server->menu().noSavePgtResource = 1;
  ASSERT_EQ(server->Call("WriteConfigFileEx", {Variant::Text(out), Variant::I2(0)}), Variant::Bool(true));
  // The output is read into a separate pagelet, so the checks see what reached the file and not
  // what the server holds in memory.
  MenuPagelet reread;
  ASSERT_TRUE(OpenFile(reread, out));
  EXPECT_EQ(reread.GetProgID(), "PageletServer.ZadezarUvid");
  EXPECT_EQ(reread.GetVersion(), "9.60");

  // HTML segments count from 1, and GetHTMLSegmentNumber gives 2 of them. Both carry script, while
  // the item text "Home" is looked for in the second.
  const std::string header = server->Call("GetHTMLBody", {Variant::I2(1), Variant::I2(0)}).ToText();
  const std::string body = server->Call("GetHTMLBody", {Variant::I2(2), Variant::I2(0)}).ToText();
  EXPECT_NE(header.find("<script"), std::string::npos);
  EXPECT_NE(body.find("<script"), std::string::npos);
  EXPECT_NE(body.find("Home"), std::string::npos);

  const int count = server->Call("GetResourceNumber").ToInt();
  // At least one resource is required: index 0 is used below, and with a count of 0 the last loop
  // would check nothing.
  ASSERT_GT(count, 0);
  // Valid indexes run from 0 to count - 1. Both neighbours of that range, -1 and count itself,
  // give empty text and no error.
  EXPECT_EQ(server->Call("GetResourceName", {Variant::I2(-1)}), Variant::Text(""));
  EXPECT_EQ(server->Call("GetResourceName", {Variant::I2(static_cast<std::int16_t>(count))}), Variant::Text(""));
  const std::string first = server->Call("GetResourceName", {Variant::I2(0)}).ToText();
  EXPECT_EQ(server->Call("GetResourceWebPathByName", {Variant::Text(first)}).ToText(),
            server->Call("GetResourceWebPath", {Variant::I2(0)}).ToText());
  EXPECT_EQ(server->Call("GetResourceLocalPathByName", {Variant::Text("no such file")}), Variant::Text(""));
  EXPECT_EQ(server->Call("SetResourceLocalPath", {Variant::Text("/site/res")}), Variant::Bool(true));
  // One call sets the local path of all resources, so each index must now report the same folder.
  for (int i = 0; i < count; ++i)
    EXPECT_EQ(server->Call("GetResourceLocalPath", {Variant::I2(static_cast<std::int16_t>(i))}), Variant::Text("/site/res"));
  // The profile is shared by the whole process, so the option written above is removed before
  // another test reads it.
  Profile::Get().DeleteSection("Options");
}

TEST_F(AutomationTest, ConfigRunsTheDesignerOnceAtATime) {
  EXPECT_EQ(server->Call("Config"), Variant::Bool(false)) << "no window layer installed";
  int runs = 0;
  bool showNew = false;
  CPageletServer::SetConfigRunner([&](MenuPagelet* menu, bool show) {
    ++runs;
    showNew = show;
    EXPECT_EQ(menu, &server->menu());
    // This call comes from inside the runner, while the outer Config is still active, and must be
    // refused without starting the runner again. The final count proves it: two outer calls give 2
    // runs.
    EXPECT_EQ(server->Call("Config"), Variant::Bool(false)) << "a second Config while one runs";
    return 1;
  });
  server->Call("SetShowNewDlg", {Variant::Bool(true)});
  EXPECT_EQ(server->Call("Config"), Variant::Bool(true));
  EXPECT_TRUE(showNew);
  server->Call("SetShowNewDlg", {Variant::Bool(false)});
  EXPECT_EQ(server->Call("Config"), Variant::Bool(true));
  EXPECT_FALSE(showNew);
  EXPECT_EQ(runs, 2);
}

TEST(ClassRegistry, RegisterLookUpAndUnregister) {
  const auto dir = test::FreshDir("classes");
  // Set before the first lookup, so that the test works on its own class file and starts with no
  // classes registered.
  setenv("ORBALUNE_CLASSES", (dir / "classes.ini").c_str(), 1);
  std::string clsid, library;
  EXPECT_FALSE(LookUpProgId("A.B", clsid, library));
  ASSERT_TRUE(RegisterClass("A.B", "{1}", "/lib/x.so", "{C}", "Cat"));
  ASSERT_TRUE(LookUpProgId("A.B", clsid, library));
  EXPECT_EQ(clsid, "{1}");
  EXPECT_EQ(library, "/lib/x.so");
  void* out = nullptr;
  // The two failures are told apart: "A.B" is registered but its library does not exist, while
  // "Nope" has no registration at all.
  EXPECT_EQ(CreateObject("A.B", IID_IDispatch, &out), CO_E_DLLNOTFOUND);
  EXPECT_EQ(CreateObject("Nope", IID_IDispatch, &out), REGDB_E_CLASSNOTREG);
  // Unregistering goes by class id, although lookup goes by ProgID; afterwards the ProgID must no
  // longer be found either.
  ASSERT_TRUE(UnregisterClass("{1}"));
  EXPECT_FALSE(LookUpProgId("A.B", clsid, library));
  unsetenv("ORBALUNE_CLASSES");
}

TEST(VariantTest, CoercionsAsClientsExpect) {
  EXPECT_EQ(Variant::Text("12").ToInt(), 12);
  EXPECT_EQ(Variant::Text(" 2.5").ToDouble(), 2.5);
  EXPECT_EQ(Variant::Null().ToText(), "");
  EXPECT_TRUE(Variant::Bool(true).ToBool());
  // Automation's true has all bits set, so as an integer it is -1 and not 1.
  EXPECT_EQ(Variant::Bool(true).ToInt(), -1);
  EXPECT_EQ(Variant::I2(7).ToText(), "7");
  EXPECT_EQ(Variant::Date(1.25).ToText(), "1.25");
  EXPECT_TRUE(SameGuid("{abc}", "{ABC}"));
}

}  // namespace
}  // namespace ob
