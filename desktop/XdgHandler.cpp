#include "desktop/XdgHandler.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>

#include "desktop/DesktopEntry.h"
#include "desktop/Programs.h"
#include "text/Environment.h"
#include "text/Text.h"
#include "text/WholeFile.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kWebMimeTypes[] = {"x-scheme-handler/http", "x-scheme-handler/https"};

std::optional<std::string> FileText(const fs::path& path) {
  TFileBytes bytes;
  if (!ReadWholeFile(path.string(), bytes)) return std::nullopt;
  return std::string(bytes.View());
}

// The folders of a base-directory pair: the home one from its variable (absolute values only),
// else its default under $HOME, then each absolute entry of the list variable or its default.
std::vector<fs::path> BaseFolders(const char* homeVariable, const char* homeDefault,
                                  const char* dirsVariable, const char* dirsDefault) {
  std::vector<fs::path> folders;
  const std::string home = XdgHomeFolder(homeVariable, homeDefault);
  if (!home.empty()) folders.emplace_back(home);
  std::string dirs = EnvironmentValue(dirsVariable);
  if (dirs.empty()) dirs = dirsDefault;
  for (const std::string& dir : ColonList(dirs)) {
    if (dir.starts_with('/')) folders.emplace_back(dir);
  }
  return folders;
}

std::vector<fs::path> ApplicationFolders() {
  std::vector<fs::path> folders =
      BaseFolders("XDG_DATA_HOME", ".local/share", "XDG_DATA_DIRS", "/usr/local/share:/usr/share");
  for (fs::path& folder : folders) folder /= "applications";
  return folders;
}

// The mimeapps.list files from the most to the least important: for each config folder,
// then each applications folder, the lists of the current desktops before the common one.
std::vector<fs::path> MimeAppsLists() {
  std::vector<std::string> names;
  for (const std::string& desktop : ColonList(EnvironmentValue("XDG_CURRENT_DESKTOP"))) {
    std::string lower = desktop;
    std::transform(lower.begin(), lower.end(), lower.begin(), LowerAscii);
    if (lower.find('/') == std::string::npos) names.push_back(lower + "-mimeapps.list");
  }
  names.emplace_back("mimeapps.list");
  std::vector<fs::path> folders =
      BaseFolders("XDG_CONFIG_HOME", ".config", "XDG_CONFIG_DIRS", "/etc/xdg");
  for (const fs::path& folder : ApplicationFolders()) folders.push_back(folder);
  std::vector<fs::path> lists;
  for (const fs::path& folder : folders) {
    for (const std::string& name : names) lists.push_back(folder / name);
  }
  return lists;
}

// The file of a desktop-entry id: "org.kde.kmail2.desktop" as such, and "kde-kmail.desktop"
// also as kde/kmail.desktop, the id of a file in a subfolder.
std::optional<fs::path> EntryFile(const fs::path& folder, const std::string& id) {
  std::error_code ec;
  if (fs::is_regular_file(folder / id, ec)) return folder / id;
  for (std::size_t dash = id.find('-'); dash != std::string::npos; dash = id.find('-', dash + 1)) {
    const fs::path sub = folder / id.substr(0, dash);
    if (fs::is_directory(sub, ec)) {
      if (auto file = EntryFile(sub, id.substr(dash + 1))) return file;
    }
  }
  return std::nullopt;
}

bool IsDesktopId(const std::string& id) {
  return id.ends_with(".desktop") && id.find('/') == std::string::npos && !id.starts_with('.');
}

// The command of the entry with `id` in the first applications folder that has one; a
// hidden or unusable entry there hides the same id further down too.
std::optional<std::vector<std::string>> EntryCommand(const std::string& id,
                                                     const std::string& link) {
  if (!IsDesktopId(id)) return std::nullopt;
  for (const fs::path& folder : ApplicationFolders()) {
    const std::optional<fs::path> file = EntryFile(folder, id);
    if (!file) continue;
    const std::optional<std::string> entry = FileText(*file);
    if (!entry) return std::nullopt;
    if (DesktopEntryValue(*entry, "Hidden") == "true") return std::nullopt;
    const std::optional<std::string> type = DesktopEntryValue(*entry, "Type");
    if (type && *type != "Application") return std::nullopt;
    const std::optional<std::string> tryExec = DesktopEntryValue(*entry, "TryExec");
    if (tryExec && FindProgram(*tryExec).empty()) return std::nullopt;
    const std::optional<std::string> exec = DesktopEntryValue(*entry, "Exec");
    return exec ? ExecCommand(*exec, link) : std::nullopt;
  }
  return std::nullopt;
}

// The desktop-entry id on the first line of a tool's answer, such as "firefox.desktop".
std::string ToolAnswer(const std::vector<std::string>& argv) {
  const std::optional<std::string> answer = OutputOf(argv);
  if (!answer) return {};
  return Trim(std::string_view(*answer).substr(0, answer->find('\n')));
}

std::vector<std::string> ToolIds(const std::string& mimeType) {
  std::vector<std::string> ids;
  if (std::ranges::find(kWebMimeTypes, mimeType) != std::end(kWebMimeTypes)) {
    ids.push_back(ToolAnswer({"xdg-settings", "get", "default-web-browser"}));
  }
  ids.push_back(ToolAnswer({"xdg-mime", "query", "default", mimeType}));
  return ids;
}

struct TAssociations {
  std::vector<std::string> defaults;
  std::vector<std::string> added;
  std::set<std::string> removed;
};

// What the mimeapps.list files say of `mimeType`. An association that a more important
// list removes stays removed, whatever a less important one adds.
TAssociations ListedAssociations(const std::string& mimeType) {
  TAssociations found;
  for (const fs::path& list : MimeAppsLists()) {
    const std::optional<std::string> text = FileText(list);
    if (!text) continue;
    std::vector<std::string> removedHere;
    for (const TKeyFileLine& line : KeyFileLines(*text)) {
      if (line.key != mimeType) continue;
      for (std::string& id : ListValue(line.value)) {
        if (line.group == "Default Applications") {
          found.defaults.push_back(id);
        } else if (line.group == "Added Associations" && !found.removed.contains(id)) {
          found.added.push_back(id);
        } else if (line.group == "Removed Associations") {
          removedHere.push_back(id);
        }
      }
    }
    found.removed.insert(removedHere.begin(), removedHere.end());
  }
  return found;
}

// The ids of the desktop entries whose MimeType lists `mimeType`, each folder's in name
// order; an id met once is not looked at again further down.
std::vector<std::string> EntriesListing(const std::string& mimeType) {
  std::vector<std::string> ids;
  std::set<std::string> seen;
  for (const fs::path& folder : ApplicationFolders()) {
    std::vector<std::pair<std::string, fs::path>> entries;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
      if (!it->is_regular_file(ec) || it->path().extension() != ".desktop") continue;
      std::string id = it->path().lexically_relative(folder).string();
      std::replace(id.begin(), id.end(), '/', '-');
      entries.emplace_back(std::move(id), it->path());
    }
    std::sort(entries.begin(), entries.end());
    for (const auto& [id, file] : entries) {
      if (!seen.insert(id).second) continue;
      const std::optional<std::string> text = FileText(file);
      if (!text) continue;
      const std::optional<std::string> types = DesktopEntryValue(*text, "MimeType");
      if (!types) continue;
      const std::vector<std::string> listed = ListValue(*types);
      if (std::ranges::find(listed, mimeType) != listed.end()) ids.push_back(id);
    }
  }
  return ids;
}

}  // namespace

std::vector<std::vector<std::string>> XdgHandlerCommands(const std::string& mimeType,
                                                         const std::string& link) {
  std::vector<std::vector<std::string>> commands;
  std::set<std::string> tried;
  const auto add = [&](const std::vector<std::string>& ids) {
    for (const std::string& id : ids) {
      if (id.empty() || !tried.insert(id).second) continue;
      if (auto command = EntryCommand(id, link)) commands.push_back(std::move(*command));
    }
  };
  add(ToolIds(mimeType));
  const TAssociations listed = ListedAssociations(mimeType);
  add(listed.defaults);
  add(listed.added);
  if (commands.empty()) {
    std::vector<std::string> listing = EntriesListing(mimeType);
    std::erase_if(listing, [&](const std::string& id) { return listed.removed.contains(id); });
    add(listing);
  }
  return commands;
}
