#pragma once

#include "platform/PathUtil.h"

#include <string>
#include <string_view>

namespace ob {

// File, folder and path functions shared by the whole designer. Paths inside the program are
// native; paths read from older files may be in Windows form ("C:\x", "\\server\x"), so the path-part
// functions accept both separators. Files are only created, copied or removed at native paths.

// Image formats by number.
inline constexpr int kImageFormatBmp = 1;
inline constexpr int kImageFormatGif = 2;
inline constexpr int kImageFormatJpeg = 3;
inline constexpr int kImageFormatPng = 4;
inline constexpr int kImageFormatIco = 5;

// True when the folder exists or was created. With `prompt` set the user is told about an invalid
// path, asked before the folder is made and told when making it failed; without it nothing is shown.
bool EnsureFolderExists(const std::string& folder, bool prompt);
// True for a full path: a native absolute path (other than the root) holding no NUL, whatever
// else its names hold, as this system's folders may; or a drive path ("C:\...") or a network path
// ("\\server\..." longer than 4 characters), with no control character, no doubled separator and
// none of : * ? " < > | after its first two characters, as their system requires.
bool IsValidFolderPath(std::string_view path);
// True when the name is not empty and holds none of \ / : * ? " < > |.
bool IsValidFileName(std::string_view name);
// Creates every missing folder along a native absolute path; false at the first failure, for a
// path that is not valid, and for a drive or network path (they name nothing on this system).
bool CreateFolderTree(const std::string& path);

// The last component. A trailing separator stays with its component ("a\dir\" gives "dir\").
std::string GetPathFileName(std::string_view path);
// The last component without its extension (everything before its last dot).
std::string GetPathFileTitle(std::string_view path);
// The path from the folder of the file `base` to the file `target`, without a leading "./"; empty
// when the two have no common root (another drive, another server, one relative). The separator is
// the one of the paths' form: '\' for Windows-form paths, '/' for native ones.
std::string MakeRelativePath(std::string_view target, std::string_view base);

// Copies `source` to `destination`, with up to three attempts 1 ms apart; true at the first success.
// With `clearReadOnly` a read-only destination is made writable first; without it a read-only
// destination is left alone and the copy fails. With `failIfExists` an existing destination makes
// it fail. The destination is written under a temporary name and renamed into place, so a failed
// copy never leaves a half-written file, and a copy of a file onto itself (under any name) is
// refused and leaves the file as it is.
bool CopyFileRetry(bool clearReadOnly, const std::string& destination, const std::string& source,
                   bool failIfExists);
// True when both paths name the same existing file.
bool IsSameFile(const std::string& first, const std::string& second);

// The path with a counter "[n]" removed from right before the extension ("a[3].gif" -> "a.gif").
std::string RemoveUniqueSuffix(std::string_view path);
// When the file exists or `force` is set: the first "title[n].ext" (n = 1, 2, ...) that does not
// exist, with n stored in `counter` when given; otherwise the path itself, `counter` untouched.
std::string MakeUniqueFileName(const std::string& path, int* counter, bool force);

// The folder of the designer library (the install folder), without a trailing separator.
std::string GetModuleFolder();

// False only when both files can be read and hold the same bytes.
bool FilesDiffer(const std::string& first, const std::string& second);

// Every "%XX" escape of an address replaced by its byte (others stay as written); false when one
// stands for a zero byte, which no path or name can hold.
bool PercentDecode(std::string_view text, std::string& out);
// The local path of a file address ("file:///home/a%20b.gif" -> "/home/a b.gif"; a drive address
// "file:///C|/x" gives the Windows-form "C:\x"); empty for anything else, for an address on another
// host and for an address that decodes to a zero byte.
std::string FileUrlToPath(std::string_view text);

// The companion folder of a file: the folder named after the file's title beside it, created when
// missing. Empty when the file does not exist, when its title is empty or only dots (the companion
// would be the file's own folder or its parent), or when the folder cannot be made.
std::string GetCompanionFolder(const std::string& file);
// The companion folder followed by the image's file name; empty when either is missing.
std::string MakeCompanionFilePath(const std::string& file, std::string_view imagePath);
// Deletes the files of the companion folder, the folder and then the file. True when the file is
// gone at the end (also when it never existed; then nothing is touched). A companion folder that is
// a symbolic link is unlinked, never followed.
bool DeleteCompanionFolder(const std::string& file);

// The image format for the file's extension (kImageFormat...; JPEG when unknown).
int ImageFormatFromPath(std::string_view path);

// The folder the user chose in the folder picker, or empty. `root` and `initial` may be empty.
std::string BrowseForFolder(const std::string& root, const std::string& title, const std::string& initial);

// UTF-16 text as the program's text; empty when the input is empty or holds an unpaired surrogate.
std::string WideToText(std::u16string_view wide);

}  // namespace ob
