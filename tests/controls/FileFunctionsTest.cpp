/*
 * Exercises path and file helpers that accept both Windows and POSIX path text, from pure string
 * splitting to copying and deleting on disk. Most of the string tests run tables of cases and
 * label a failure with the case's input. The disk tests each work in their own FreshDir folder,
 * and their steps build on each other, so later checks rely on files and modes left by earlier
 * ones. Questions to the user go to a RecordingPrompt with scripted answers, and the folder picker
 * goes to a FakeDesktop installed for one test.
 */
#include "controls/DesktopServices.h"
#include "controls/FileFunctions.h"

#include "platform/Prompt.h"
#include "platform/RecordingPrompt.h"
#include "tests/support/TestAppContext.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace ob {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::WriteBytes;

// The two folder getters differ only at a root: "C:\a.gif" gives "C:\" against "C:", and
// "/menu.pgt" gives "/" against an empty text. A trailing separator stays in the file name but not
// in the title, so "C:\dir\" yields "dir\" and "dir".
TEST(FileFunctionsTest, PathPartsOfBothForms) {
  struct Case {
    const char* path;
    const char* folder;
    const char* folderNoSlash;
    const char* name;
    const char* title;
  } cases[] = {
      {"C:\\Menus\\img\\a.b.gif", "C:\\Menus\\img", "C:\\Menus\\img", "a.b.gif", "a.b"},
      {"C:\\a.gif", "C:\\", "C:", "a.gif", "a"},
      {"C:\\dir\\", "C:\\dir", "C:\\dir", "dir\\", "dir"},
      {"\\\\srv\\share\\a.gif", "\\\\srv\\share", "\\\\srv\\share", "a.gif", "a"},
      {"/home/u/menu.pgt", "/home/u", "/home/u", "menu.pgt", "menu"},
      {"/menu.pgt", "/", "", "menu.pgt", "menu"},
      {"img/sub\\README", "img/sub", "img/sub", "README", "README"},
      {"name.ext", "", "", "name.ext", "name"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GetPathFolder(c.path), c.folder) << c.path;
    EXPECT_EQ(GetPathFolderNoSlash(c.path), c.folderNoSlash) << c.path;
    EXPECT_EQ(GetPathFileName(c.path), c.name) << c.path;
    EXPECT_EQ(GetPathFileTitle(c.path), c.title) << c.path;
  }
}

TEST(FileFunctionsTest, FolderAndFileNameValidity) {
  struct Case {
    // A string_view carries its own length, so the case of six characters keeps its embedded NUL.
    // A plain C string would end at "/a/b" and never show the NUL to the check.
    std::string_view path;
    bool valid;
  } cases[] = {
      {"C:\\name", true},      {"C:", true},          {"c:/web/site", true},
      {"/home/u/site", true},  {"/", false},          {"\\\\ab", false},
      {"\\\\srv\\x", true},    {"C:\\a\\\\b", false}, {"C:\\what?", false},
      {"C:\\a\tb", false},     {"relative\\x", false},  {"", false},
      // Names of this system may hold what the other forms' system refuses.
      {"/a//b", true},         {"/a/b\tc", true},     {"/a/b:c\"<>|*?", true},
      {std::string_view("/a/b\0c", 6), false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsValidFolderPath(c.path), c.valid) << c.path;
  EXPECT_TRUE(IsValidFileName("menu 1.pgt"));
  // File names are held to the stricter Windows set of characters even on this system, unlike the
  // POSIX folder paths above, and both separators are refused.
  for (const char* bad : {"", "a/b", "a\\b", "a:b", "a*", "a?", "a\"", "a<", "a>", "a|"}) {
    EXPECT_FALSE(IsValidFileName(bad)) << bad;
  }
}

// The base is a page, not a folder, so its last component is dropped before comparing. From
// "/site/x/y/page.htm" to "/site/a.gif" the common part is "/site", and leaving y and x gives
// "../../a.gif". An empty result means that no relative path exists: another drive, the other path
// form, or a target that is not absolute.
TEST(FileFunctionsTest, RelativePaths) {
  struct Case {
    const char* target;
    const char* base;
    const char* relative;
  } cases[] = {
      {"C:\\site\\img\\a.gif", "C:\\site\\index.htm", "img\\a.gif"},
      {"c:\\SITE\\a.gif", "C:\\site\\sub\\page.htm", "..\\a.gif"},
      {"D:\\a.gif", "C:\\site\\index.htm", ""},
      {"/site/img/a.gif", "/site/index.htm", "img/a.gif"},
      {"/site/a.gif", "/site/x/y/page.htm", "../../a.gif"},
      {"/Site/a.gif", "/site/page.htm", "../Site/a.gif"},  // case counts on this system
      {"/site/a.gif", "C:\\site\\page.htm", ""},
      {"img/a.gif", "/site/page.htm", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(MakeRelativePath(c.target, c.base), c.relative) << c.target;
}

// Only a bracketed run of digits at the end of the title counts as a suffix, so "[ab]" and "[]"
// stay. The extension is looked for in the last component alone, which is why the dot in
// "/img.d/arrow[2]" does not hide the suffix.
TEST(FileFunctionsTest, UniqueSuffixRemoval) {
  struct Case {
    const char* path;
    const char* result;
  } cases[] = {
      {"/img/arrow[3].gif", "/img/arrow.gif"},
      {"/img/arrow[12]", "/img/arrow"},
      {"/img/arrow[ab].gif", "/img/arrow[ab].gif"},
      {"/img/arrow[].gif", "/img/arrow[].gif"},
      {"a[1].gif", "a[1].gif"},  // four characters before the extension: too short
      {"ab[1].gif", "ab.gif"},
      {"[1].gif", "[1].gif"},
      {"/img.d/arrow[2]", "/img.d/arrow"},
  };
  for (const auto& c : cases) EXPECT_EQ(RemoveUniqueSuffix(c.path), c.result) << c.path;
}

// The extension is matched without regard to case, and whatever is not recognised falls back to
// JPEG. That covers ".tiff", a bare "gif" without a dot, and a ".png" that belongs to a folder
// name.
TEST(FileFunctionsTest, ImageFormatFromExtension) {
  struct Case {
    const char* path;
    int format;
  } cases[] = {
      {"a.GIF", kImageFormatGif},  {"/x/a.png", kImageFormatPng},  {"/x/a.jpeg", kImageFormatJpeg},
      {"/x/a.jpg", kImageFormatJpeg}, {"/x/a.bmp", kImageFormatBmp}, {"/x/a.ico", kImageFormatIco},
      {"/x/a.tiff", kImageFormatJpeg}, {"/x.png/abcdef", kImageFormatJpeg}, {"gif", kImageFormatJpeg},
  };
  for (const auto& c : cases) EXPECT_EQ(ImageFormatFromPath(c.path), c.format) << c.path;
}

// An empty host or "localhost" means this machine, and another host gives an empty path. A drive
// letter followed by ":" or "|" switches the result to backslashes. Percent escapes are decoded to
// bytes first: C3 A9 is already valid UTF-8 and stays, while a lone E9 is not and gets converted.
// An escaped NUL rejects the whole URL.
TEST(FileFunctionsTest, FileUrls) {
  struct Case {
    const char* url;
    const char* path;
  } cases[] = {
      {"file:///home/u/My%20Menu/a.gif", "/home/u/My Menu/a.gif"},
      {"FILE://localhost/tmp/a.gif#top", "/tmp/a.gif"},
      {"file:///C|/Menus/a%20b.gif", "C:\\Menus\\a b.gif"},
      {"file:///C:/Menus/a.gif", "C:\\Menus\\a.gif"},
      {"file:/tmp/caf%C3%A9.gif", "/tmp/caf\xC3\xA9.gif"},
      {"file:///tmp/caf%E9.gif", "/tmp/caf\xC3\xA9.gif"},  // a legacy byte reads as Windows-1252
      {"file://otherhost/share/a.gif", ""},
      {"file:///tmp/a%00.gif", ""},
      {"http://x.org/a.gif", ""},
      {"file:", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(FileUrlToPath(c.url), c.path) << c.url;
}

TEST(FileFunctionsTest, WideToText) {
  EXPECT_EQ(WideToText(u"caf\u00e9"), "caf\xC3\xA9");
  EXPECT_EQ(WideToText(u""), "");
  // A high surrogate with no partner cannot be encoded. The whole result is then empty rather than
  // the valid "a" before it, so a caller never gets a shortened text.
  const char16_t broken[] = {u'a', 0xD800, 0};
  EXPECT_EQ(WideToText(broken), "");
}

TEST(FileFunctionsTest, EnsureFolderExistsAsksAndReports) {
  test::TestAppContext app;
  const fs::path dir = test::FreshDir("ensure");
  RecordingPrompt prompt;

  // With false as the second argument a failure is reported by the return value alone, which the
  // count of zero prompts confirms.
  EXPECT_FALSE(EnsureFolderExists("bad\\path", false));
  EXPECT_FALSE(EnsureFolderExists("C:\\Web", false));
  EXPECT_EQ(prompt.count(), 0u);

  EXPECT_FALSE(EnsureFolderExists("C:\\Web", true));
  ASSERT_EQ(prompt.count(), 1u);
  EXPECT_EQ(prompt.lastText(), "C:\\Web is an invalid directory name");
  EXPECT_EQ(prompt.calls()[0].type & MB_ICONMASK, MB_ICONERROR);

  const std::string target = (dir / "a" / "b").string();
  prompt.clear();
  // Answering no must leave the disk as it was, and the call reports false because the folder is
  // still missing.
  prompt.script({IDNO});
  EXPECT_FALSE(EnsureFolderExists(target, true));
  EXPECT_EQ(prompt.lastText(), "Directory \"" + target + "\" does not exist. Would you like to create it now?");
  EXPECT_FALSE(fs::exists(target));

  prompt.script({IDYES});
  EXPECT_TRUE(EnsureFolderExists(target, true));
  EXPECT_TRUE(fs::is_directory(target));
  // Clearing the record lets the next count prove that an existing folder is accepted without a
  // question.
  prompt.clear();
  EXPECT_TRUE(EnsureFolderExists(target, true));
  EXPECT_EQ(prompt.count(), 0u);

  // A file stands where a folder should be made.
  WriteBytes(dir / "file", "x");
  prompt.script({IDYES});
  EXPECT_FALSE(EnsureFolderExists((dir / "file" / "sub").string(), true));
  // Two prompts are expected: the question answered with yes, then the error box for the failed
  // creation.
  ASSERT_EQ(prompt.count(), 2u);
  // A search with rfind from position 0 can only match at the start, so this tests the prefix. The
  // prefix has 29 characters, so the size check below needs at least two more from the system's
  // reason.
  EXPECT_EQ(prompt.lastText().rfind("Failed to create directory:\r\n", 0), 0u);
  EXPECT_GT(prompt.lastText().size(), 30u);  // the system's reason follows
}

TEST(FileFunctionsTest, CreateFolderTreeWalksEveryLevel) {
  const fs::path dir = test::FreshDir("tree");
  EXPECT_TRUE(CreateFolderTree((dir / "a" / "b" / "c").string() + "/"));
  EXPECT_TRUE(fs::is_directory(dir / "a" / "b" / "c"));
  EXPECT_TRUE(CreateFolderTree(dir.string() + "\\x\\y"));  // either separator
  EXPECT_TRUE(fs::is_directory(dir / "x" / "y"));
  WriteBytes(dir / "f", "");
  // The parent "f" is a regular file, so no folder can be made below it and the walk has to fail.
  EXPECT_FALSE(CreateFolderTree((dir / "f" / "g").string()));
  // A path of another system names nothing here and is never made relative to the current folder.
  EXPECT_FALSE(CreateFolderTree("C:\\Menus"));
  EXPECT_FALSE(CreateFolderTree("\\\\srv\\share"));
  // A backslash is no separator on this system, so this looks for a single entry named "C:\Menus"
  // in the current folder, which is where a mistaken creation would end up.
  EXPECT_FALSE(fs::exists("C:\\Menus"));
}

TEST(FileFunctionsTest, CopyFileRetryCases) {
  const fs::path dir = test::FreshDir("copy");
  const fs::path src = dir / "src.gif";
  const fs::path dst = dir / "dst.gif";
  WriteBytes(src, "GIF89a-source");
  ::chmod(src.c_str(), 0640);

  // The first argument allows a read-only destination to be replaced, and the last one makes an
  // existing destination a failure. The destination comes before the source.
  EXPECT_TRUE(CopyFileRetry(false, dst.string(), src.string(), false));
  EXPECT_EQ(ReadBytes(dst), "GIF89a-source");
  // Besides the bytes, the copy takes over the source's mode, 0640 here, and its modification
  // time.
  EXPECT_EQ(fs::status(dst).permissions(), fs::status(src).permissions());
  EXPECT_EQ(fs::last_write_time(dst), fs::last_write_time(src));

  // An existing destination with fail-if-exists stays as it is.
  WriteBytes(dst, "older");
  EXPECT_FALSE(CopyFileRetry(false, dst.string(), src.string(), true));
  EXPECT_EQ(ReadBytes(dst), "older");

  // A read-only destination is only replaced when asked to clear the flag.
  ::chmod(dst.c_str(), 0444);
  EXPECT_FALSE(CopyFileRetry(false, dst.string(), src.string(), false));
  EXPECT_EQ(ReadBytes(dst), "older");
  EXPECT_TRUE(CopyFileRetry(true, dst.string(), src.string(), false));
  EXPECT_EQ(ReadBytes(dst), "GIF89a-source");

  // Missing source or folder: failure, and no temporary file left behind.
  EXPECT_FALSE(CopyFileRetry(false, dst.string(), (dir / "missing").string(), false));
  // Missing parent folders are not created by the copy, so the caller has to make them first.
  EXPECT_FALSE(CopyFileRetry(false, (dir / "nofolder" / "x").string(), src.string(), false));
  EXPECT_FALSE(CopyFileRetry(false, (dir / "sub").string(), dir.string(), false));  // a folder
  // With ".gif" the name has 254 characters, one below the usual limit of 255 bytes. A temporary
  // name formed by adding several characters to the destination's name would be too long and make
  // the copy fail.
  const std::string longName(250, 'n');
  EXPECT_TRUE(CopyFileRetry(false, (dir / (longName + ".gif")).string(), src.string(), false));
  fs::remove(dir / (longName + ".gif"));
  std::size_t entries = 0;
  for (const auto& e : fs::directory_iterator(dir)) entries += e.is_regular_file() ? 1 : 0;
  // Just src.gif and dst.gif may remain, as the long name was removed above. A temporary file left
  // by one of the failed copies would raise the count.
  EXPECT_EQ(entries, 2u);
}

// Opening the destination for writing would empty the source when both are one file. Comparing
// path texts is not enough to notice this, so the copy must be refused by file identity.
TEST(FileFunctionsTest, CopyOntoItselfNeverTruncates) {
  const fs::path dir = test::FreshDir("copyself");
  const fs::path src = dir / "a.gif";
  WriteBytes(src, "precious bytes");
  fs::create_hard_link(src, dir / "hard.gif");
  fs::create_symlink(src, dir / "link.gif");
  // The folder has to exist because the system resolves "sub/.." through it. Without it the last
  // spelling would name nothing.
  fs::create_directory(dir / "sub");
  // Four spellings of one file: the same path, a hard link, a symbolic link and a detour through a
  // sub-folder. The source is read after each attempt, so a truncation shows at the spelling that
  // caused it.
  for (const fs::path& same : {src, dir / "hard.gif", dir / "link.gif", dir / "sub" / ".." / "a.gif"}) {
    EXPECT_FALSE(CopyFileRetry(true, same.string(), src.string(), false)) << same;
    EXPECT_TRUE(IsSameFile(same.string(), src.string()));
    EXPECT_EQ(ReadBytes(src), "precious bytes");
  }
  // A path that does not exist is never the same file as an existing one.
  EXPECT_FALSE(IsSameFile(src.string(), (dir / "other").string()));
}

TEST(FileFunctionsTest, UniqueNames) {
  const fs::path dir = test::FreshDir("unique");
  const std::string name = (dir / "arrow.gif").string();
  int counter = -1;
  // The name is free and no suffix is demanded, so it comes back unchanged and the counter keeps
  // -1, the value for no suffix.
  EXPECT_EQ(MakeUniqueFileName(name, &counter, false), name);
  EXPECT_EQ(counter, -1);
  // No file has been written here yet, so it is the last argument that demands a suffix, and the
  // counter receives the number used.
  EXPECT_EQ(MakeUniqueFileName(name, &counter, true), (dir / "arrow[1].gif").string());
  EXPECT_EQ(counter, 1);
  WriteBytes(name, "");
  WriteBytes(dir / "arrow[1].gif", "");
  // Now both arrow.gif and arrow[1].gif are taken, so 2 is the first free number. The counter is
  // optional, as the call with a null pointer below shows.
  EXPECT_EQ(MakeUniqueFileName(name, &counter, false), (dir / "arrow[2].gif").string());
  EXPECT_EQ(counter, 2);
  // The extension is the last component's: a dot in a folder name is no extension.
  fs::create_directory(dir / "v1.0");
  WriteBytes(dir / "v1.0" / "README", "");
  EXPECT_EQ(MakeUniqueFileName((dir / "v1.0" / "README").string(), nullptr, false),
            (dir / "v1.0" / "README[1]").string());
}

TEST(FileFunctionsTest, FilesDiffer) {
  const fs::path dir = test::FreshDir("differ");
  WriteBytes(dir / "a", "same bytes");
  WriteBytes(dir / "b", "same bytes");
  WriteBytes(dir / "c", "same bytez");
  WriteBytes(dir / "d", "longer bytes");
  WriteBytes(dir / "e1", "");
  WriteBytes(dir / "e2", "");
  std::string big(200000, 'x');
  WriteBytes(dir / "big1", big);
  // Both files keep the same size and differ in one byte far from the start, so neither a size
  // check nor a comparison of the first block can find the difference.
  big[150000] = 'y';
  WriteBytes(dir / "big2", big);
  const auto p = [&](const char* n) { return (dir / n).string(); };
  EXPECT_FALSE(FilesDiffer(p("a"), p("a")));
  EXPECT_FALSE(FilesDiffer(p("a"), p("b")));
  EXPECT_TRUE(FilesDiffer(p("a"), p("c")));
  EXPECT_TRUE(FilesDiffer(p("a"), p("d")));
  EXPECT_FALSE(FilesDiffer(p("e1"), p("e2")));
  // A file that cannot be read counts as different, so a false result means that both were read
  // and matched.
  EXPECT_TRUE(FilesDiffer(p("a"), p("missing")));
  EXPECT_TRUE(FilesDiffer(p("big1"), p("big2")));
  EXPECT_TRUE(FilesDiffer(dir.string(), dir.string()));  // a folder cannot be read as a file
}

TEST(FileFunctionsTest, CompanionFolders) {
  const fs::path dir = test::FreshDir("companion");
  const std::string ini = (dir / "Buttons.ini").string();
  // Asking for the companion also creates it, but only when the file it belongs to exists.
  EXPECT_EQ(GetCompanionFolder(ini), "");  // no file yet
  EXPECT_FALSE(fs::exists(dir / "Buttons"));
  WriteBytes(ini, "[Main]\n");
  EXPECT_EQ(GetCompanionFolder(ini), (dir / "Buttons").string());
  EXPECT_TRUE(fs::is_directory(dir / "Buttons"));
  // Only the last component of the source path is used, and backslashes separate components here
  // too, so a path saved on Windows maps to a file inside the companion.
  EXPECT_EQ(MakeCompanionFilePath(ini, "C:\\Old Menus\\img\\over.gif"), (dir / "Buttons" / "over.gif").string());
  EXPECT_EQ(MakeCompanionFilePath(ini, ""), "");
  // The last component is "..", which would lead out of the companion folder, so no path is given.
  EXPECT_EQ(MakeCompanionFilePath(ini, "img\\.."), "");

  // A file without a title would have its own folder as companion.
  WriteBytes(dir / ".ini", "");
  EXPECT_EQ(GetCompanionFolder((dir / ".ini").string()), "");
  // Having nothing to delete counts as success. The neighbouring Buttons.ini must survive, as it
  // lies in the folder that would wrongly be taken for the companion.
  EXPECT_TRUE(DeleteCompanionFolder((dir / ".ini").string()));
  EXPECT_TRUE(fs::exists(ini));

  WriteBytes(dir / "Buttons" / "a.gif", "a");
  WriteBytes(dir / "Buttons" / "b.gif", "b");
  ::chmod((dir / "Buttons" / "b.gif").c_str(), 0444);
  // Deleting takes the files in the folder, the folder and then the ini file as well. The
  // read-only b.gif must not stop it.
  EXPECT_TRUE(DeleteCompanionFolder(ini));
  EXPECT_FALSE(fs::exists(dir / "Buttons"));
  EXPECT_FALSE(fs::exists(ini));
}

TEST(FileFunctionsTest, DeleteCompanionFolderTouchesOnlyWhatIsTheLibrarys) {
  const fs::path dir = test::FreshDir("companion-safe");
  // Without its file a folder of that name is someone else's.
  fs::create_directory(dir / "Photos");
  WriteBytes(dir / "Photos" / "holiday.jpg", "x");
  EXPECT_TRUE(DeleteCompanionFolder((dir / "Photos.ini").string()));
  EXPECT_TRUE(fs::exists(dir / "Photos" / "holiday.jpg"));

  // A companion that is a link is unlinked, never followed.
  const fs::path elsewhere = dir / "elsewhere";
  fs::create_directory(elsewhere);
  WriteBytes(elsewhere / "keep.gif", "k");
  WriteBytes(dir / "Style.ini", "");
  fs::create_directory_symlink(elsewhere, dir / "Style");
  EXPECT_TRUE(DeleteCompanionFolder((dir / "Style.ini").string()));
  EXPECT_TRUE(fs::exists(elsewhere / "keep.gif"));
  // The status is taken from the link itself. A plain exists follows the link and would report
  // false for a dangling one, even though the link was still there.
  EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "Style")));

  // A sub-folder is left alone, so the folder stays and the file is kept.
  WriteBytes(dir / "Nested.ini", "");
  fs::create_directories(dir / "Nested" / "inner");
  WriteBytes(dir / "Nested" / "inner" / "x.gif", "x");
  WriteBytes(dir / "Nested" / "y.gif", "y");
  // A failed call can still have removed something: y.gif goes, while the folder stays because of
  // "inner". Keeping the ini file matters, since without it a later call would leave the folder
  // alone, as with Photos above.
  EXPECT_FALSE(DeleteCompanionFolder((dir / "Nested.ini").string()));
  EXPECT_TRUE(fs::exists(dir / "Nested" / "inner" / "x.gif"));
  EXPECT_FALSE(fs::exists(dir / "Nested" / "y.gif"));
  EXPECT_TRUE(fs::exists(dir / "Nested.ini"));
}

// Records what the code under test asks of the desktop and returns prepared answers. It installs
// itself for its own lifetime, so a test only has to declare it.
class FakeDesktop : public DesktopServices {
 public:
  FakeDesktop() { previous_ = SetDesktopServices(this); }
  // Puts back whatever was installed before, since the registered pointer would otherwise outlive
  // this object. Nested fakes must therefore end in reverse order.
  ~FakeDesktop() override { SetDesktopServices(previous_); }
  bool OpenUrl(const std::string& url) override {
    urls.push_back(url);
    return opens;
  }
  std::string BrowseForFolder(const std::string& root, const std::string& title,
                              const std::string& initial) override {
    // Joins the three arguments with bars so that one comparison checks their values and their
    // order. An empty root leaves a leading bar.
    asked = root + "|" + title + "|" + initial;
    return answer;
  }
  std::vector<std::string> urls;
  bool opens = true;
  std::string asked;
  std::string answer;

 private:
  DesktopServices* previous_ = nullptr;
};

TEST(FileFunctionsTest, BrowseForFolderGoesThroughTheDesktop) {
  // This must run before the fake is declared, as it covers the case without any desktop services.
  EXPECT_EQ(BrowseForFolder("", "Pick", "/tmp"), "");  // nothing installed: nothing chosen
  FakeDesktop desktop;
  desktop.answer = "/home/u/site";
  EXPECT_EQ(BrowseForFolder("", "Pick", "/tmp"), "/home/u/site");
  EXPECT_EQ(desktop.asked, "|Pick|/tmp");
}

TEST(FileFunctionsTest, ModuleFolderIsTheInstallFolder) {
  test::TestAppContext app;
  // The folder is set after the context was constructed, so the function has to read the current
  // value and not one captured earlier.
  app.installFolder = "/opt/orbalune/lib";
  EXPECT_EQ(GetModuleFolder(), "/opt/orbalune/lib");
}

}  // namespace
}  // namespace ob
