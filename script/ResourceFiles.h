#pragma once

#include "model/ResourceFile.h"

#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

namespace ob {

class CopySupportFiles;
class MenuNode;
class MenuPagelet;
class PathValue;

// Paths already copied during one copy run (a file named by several settings is copied once).
using CopiedList = std::unordered_set<std::string>;

// True for a path that names a local file (not an address, not a folder, not empty).
bool IsLocalFilePath(const std::string& path);

// The document's list of the files a published menu needs, rebuilt when the model changed.
// Returns the number of entries.
int CollectResources(MenuPagelet& document);
// Appends the path's file unless the list holds it already (name and folder, letter case aside).
void AddResource(const PathValue& path, std::vector<ResourceFile>& list);

// 1 copied or nothing to do, 0 a different file of that name is in the destination, 2 failed. A
// file that is not a picture the imaging kit knows (or, with `cursor`, a cursor) is never copied.
int CopyResourceFile(const std::string& path, const std::string& destination, CopiedList& copied,
                     bool cursor = false);
// Copies one image of the menu; a conflict goes to the dialog and counts as success; a failed
// copy is reported (message 50003) and gives false.
bool CopyOneResource(CopySupportFiles& dialog, CopiedList& copied, PathValue& path, const std::string& destination,
                     bool cursor = false);

// The runtime scripts into a folder, made when missing / that already exists. A read-only script
// of that name is replaced only when the user agrees: it goes to the dialog of the copy run (the
// last form asks on its own).
bool CopyRuntimeScripts(const std::string& destination);
bool CopyScriptsTo(const std::string& destination, CopySupportFiles& dialog);
bool CopyScriptsTo(const std::string& destination);
// blank.gif, the cursor files and the pictures of the scroll directions in use.
bool CopyGlobalImagesTo(CopiedList& copied, MenuPagelet& document, const std::string& destination,
                        CopySupportFiles& dialog);
// Every picture of the popups and nodes from node down.
bool CopyTreeImages(MenuPagelet& document, MenuNode* node, const std::string& destination,
                    CopySupportFiles& dialog, CopiedList& copied);
// All images of the menu into a folder (templates, fast script publishing).
bool CopyImages(MenuPagelet& document, const std::string& destination);
// The runtime scripts and images beside a saved menu file, or into the site's folders.
bool SaveResources(MenuPagelet& document, const std::string& folder);

// Every picture path of the menu, also those of settings not in use now (cursors, both scrolling
// directions), so a copy of the menu's pictures is complete; `cursor` marks the cursor slots. The
// visitor may change the path; it returns false to stop the walk.
bool VisitMenuPictures(MenuPagelet& document, const std::function<bool(PathValue& path, bool cursor)>& visit);

// The runtime scripts of the installation (every *.js of Resource/js), sorted by name.
std::vector<std::string> RuntimeScriptFiles();

}  // namespace ob
