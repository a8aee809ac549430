// The HII database and its strings (UEFI 2.10, sections 34.3 and 34.8).
#include "tests/fake/hii.h"

#include <algorithm>
#include <list>
#include <map>

#include "base/device_path.h"
#include "base/protocols.h"
#include "tests/fake/singleton.h"
#include "uefi/hii_database.h"
#include "uefi/hii_string.h"

namespace orvo::fake {
namespace {

// Where the language code starts in a string package: a 4-byte package header, two 4-byte offsets,
// a window of 16 two-byte characters and a 2-byte token make 46.
constexpr size_t kLanguageOffset = 46;
enum StringBlock : uint8_t { kEnd = 0x00, kStringUcs2 = 0x14, kSkip2 = 0x21, kSkip1 = 0x22 };

struct Language {
  Ascii code;
  std::map<EFI_STRING_ID, String> texts;
};

// The address of a list serves as its EFI_HII_HANDLE, so it must not move in memory. lastToken is
// the highest token used in any of its languages and is not lowered when strings are removed.
struct PackageList {
  EFI_GUID guid;
  EFI_HANDLE driver;
  std::vector<Bytes> packages;
  std::vector<Language> languages;
  EFI_STRING_ID lastToken = 0;
};

struct Listener {
  uint8_t packageType;
  EFI_HII_DATABASE_NOTIFY notify;
  EFI_HII_DATABASE_NOTIFY_TYPE kind;
};

struct Database {
  std::list<PackageList> lists;
  std::list<Listener> listeners;
};

Database& State() { return Singleton<Database>(); }

uint8_t TypeOf(ByteSpan package) { return LoadAt<EFI_HII_PACKAGE_HEADER>(package)->Type; }

// Compares addresses without following the handle, so an unknown or null one simply gives null.
PackageList* Find(EFI_HII_HANDLE handle) {
  for (PackageList& list : State().lists) {
    if (&list == handle) return &list;
  }
  return nullptr;
}

Language* Find(PackageList& list, AsciiView code) {
  for (Language& language : list.languages) {
    if (EqualsIgnoringCase(language.code, code)) return &language;
  }
  return nullptr;
}

// Runs over a copy of the listeners because a callback may register or unregister, which would
// change the list under the loop. A listener unregistered by an earlier callback therefore still
// gets this call.
void Notify(PackageList& list, const Bytes& package, EFI_HII_DATABASE_NOTIFY_TYPE kind) {
  for (const Listener& listener : std::list(State().listeners)) {
    if (listener.kind != kind || listener.packageType != TypeOf(package)) continue;
    listener.notify(listener.packageType, nullptr, reinterpret_cast<const EFI_HII_PACKAGE_HEADER*>(package.data()),
                    &list, kind);
  }
}

std::vector<Bytes> SplitPackages(const EFI_HII_PACKAGE_LIST_HEADER* header) {
  std::vector<Bytes> packages;
  ByteReader reader(BytesAt(header, header->PackageLength).subspan(sizeof(*header)));
  while (const auto package = LoadAt<EFI_HII_PACKAGE_HEADER>(reader.Rest())) {
    // A length below the header size ends the list too, as a length of 0 would keep the reader in
    // place forever.
    if (package->Type == EFI_HII_PACKAGE_END || package->Length < sizeof(*package)) break;
    const ByteSpan bytes = reader.Take(package->Length);
    if (reader.Ok()) packages.push_back(ToBytes(bytes));
  }
  return packages;
}

// Tokens are not stored in the package: they count up from 1 by position. A text, a skip of 3 and
// another text give tokens 1 and 5, since the first text moves the count to 2 and the skip to 5. A
// block that is neither text nor skip ends the reading.
void ReadStrings(PackageList& list, ByteSpan package) {
  ByteReader reader(package);
  reader.Seek(kLanguageOffset);
  Language& language = list.languages.emplace_back(Language{Ascii(reader.TerminatedAscii())});
  for (EFI_STRING_ID token = 1;;) {
    switch (reader.U8()) {
      case kStringUcs2:
        list.lastToken = std::max(list.lastToken, token);
        language.texts[token++] = reader.TerminatedString();
        break;
      case kSkip1: token += reader.U8(); break;
      case kSkip2: token += reader.U16(); break;
      default: return;
    }
  }
}

// A package is stored and its strings are parsed before the listeners hear of it, so they can
// already read them.
void AddPackages(PackageList& list, const std::vector<Bytes>& packages, EFI_HII_DATABASE_NOTIFY_TYPE kind) {
  for (const Bytes& package : packages) {
    list.packages.push_back(package);
    if (TypeOf(package) == EFI_HII_PACKAGE_STRINGS) ReadStrings(list, package);
    Notify(list, package, kind);
  }
}

// Listeners are told first, while the packages are still stored. For EFI_HII_PACKAGE_TYPE_ALL the
// languages stay, as RemovePackageList then drops the whole list.
void RemovePackages(PackageList& list, uint8_t type) {
  auto matches = [&](const Bytes& package) { return type == EFI_HII_PACKAGE_TYPE_ALL || TypeOf(package) == type; };
  for (const Bytes& package : list.packages) {
    if (matches(package)) Notify(list, package, EFI_HII_DATABASE_NOTIFY_REMOVE_PACK);
  }
  std::erase_if(list.packages, matches);
  if (type == EFI_HII_PACKAGE_STRINGS) list.languages.clear();
}

using Hii = const EFI_HII_DATABASE_PROTOCOL;

EFI_STATUS EFIAPI NewPackageList(Hii*, const EFI_HII_PACKAGE_LIST_HEADER* header, EFI_HANDLE driver,
                                 EFI_HII_HANDLE* handle) {
  if (!header || !handle) return EFI_INVALID_PARAMETER;
  // The list enters the database before its packages because listeners receive its address as the
  // handle.
  PackageList& list = State().lists.emplace_back(PackageList{header->PackageListGuid, driver});
  std::vector<Bytes> packages = SplitPackages(header);
  if (const auto path = DevicePath::OfHandle(driver))
    packages.push_back(MakePackage(EFI_HII_PACKAGE_DEVICE_PATH, path->View()));
  AddPackages(list, packages, EFI_HII_DATABASE_NOTIFY_NEW_PACK);
  *handle = &list;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI RemovePackageList(Hii*, EFI_HII_HANDLE handle) {
  if (!Find(handle)) return EFI_NOT_FOUND;
  RemovePackages(*Find(handle), EFI_HII_PACKAGE_TYPE_ALL);
  State().lists.remove_if([&](const PackageList& list) { return &list == handle; });
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI UpdatePackageList(Hii*, EFI_HII_HANDLE handle, const EFI_HII_PACKAGE_LIST_HEADER* header) {
  if (!Find(handle)) return EFI_NOT_FOUND;
  const std::vector<Bytes> packages = SplitPackages(header);
  // Old packages go before any new one is added. With two string packages in the update, the first
  // pass removes the old ones and the second finds none; adding in the same loop would let the
  // second delete the first's new strings.
  for (const Bytes& package : packages) RemovePackages(*Find(handle), TypeOf(package));
  AddPackages(*Find(handle), packages, EFI_HII_DATABASE_NOTIFY_ADD_PACK);
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI ListPackageLists(Hii*, uint8_t type, const EFI_GUID*, size_t* size, EFI_HII_HANDLE* handles) {
  std::vector<EFI_HII_HANDLE> found;
  for (PackageList& list : State().lists) {
    auto matches = [&](const Bytes& package) { return TypeOf(package) == type; };
    // One package of the type is enough, and a list is reported once however many it has.
    if (type == EFI_HII_PACKAGE_TYPE_ALL || std::any_of(list.packages.begin(), list.packages.end(), matches))
      found.push_back(&list);
  }
  return found.empty() ? EFI_NOT_FOUND : CopyOut(ElementBytes(found), size, handles);
}

EFI_STATUS EFIAPI ExportPackageLists(Hii*, EFI_HII_HANDLE handle, size_t* size, EFI_HII_PACKAGE_LIST_HEADER* buffer) {
  if (handle && !Find(handle)) return EFI_NOT_FOUND;
  ByteWriter all;
  for (const PackageList& list : State().lists) {
    // A null handle exports every list, back to back, each with its own header.
    if (handle && handle != &list) continue;
    ByteWriter packages;
    for (const Bytes& package : list.packages) packages.Append(package);
    all.Append(MakePackageList(list.guid, packages.Finish()));
  }
  return CopyOut(all.Finish(), size, buffer);
}

EFI_STATUS EFIAPI RegisterPackageNotify(Hii*, uint8_t type, const EFI_GUID*, EFI_HII_DATABASE_NOTIFY notify,
                                        EFI_HII_DATABASE_NOTIFY_TYPE kind, EFI_HANDLE* registration) {
  *registration = &State().listeners.emplace_back(Listener{type, notify, kind});
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI UnregisterPackageNotify(Hii*, EFI_HANDLE registration) {
  return State().listeners.remove_if([&](const Listener& listener) { return &listener == registration; })
             ? EFI_SUCCESS
             : EFI_NOT_FOUND;
}

EFI_STATUS EFIAPI GetPackageListHandle(Hii*, EFI_HII_HANDLE handle, EFI_HANDLE* driver) {
  if (!Find(handle)) return EFI_INVALID_PARAMETER;
  *driver = Find(handle)->driver;
  return EFI_SUCCESS;
}

using Strings = const EFI_HII_STRING_PROTOCOL;

EFI_STATUS EFIAPI NewString(Strings*, EFI_HII_HANDLE handle, EFI_STRING_ID* token, const char* code, const char16_t*,
                            const char16_t* text, const EFI_FONT_INFO*) {
  PackageList* list = Find(handle);
  if (!list) return EFI_NOT_FOUND;
  // The next token would wrap to 0, which GetString and SetString reject.
  if (list->lastToken == UINT16_MAX) return EFI_OUT_OF_RESOURCES;
  if (!Find(*list, code)) list->languages.push_back({code});
  *token = ++list->lastToken;
  // Looked up again since adding a language may have moved the vector's elements. Tokens are
  // shared by the whole list, so 8 follows 7 whatever the language.
  Find(*list, code)->texts[*token] = text;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetString(Strings*, const char* code, EFI_HII_HANDLE handle, EFI_STRING_ID token, char16_t* text,
                            size_t* size, EFI_FONT_INFO**) {
  // A null text is accepted with a size of 0, which is how a caller asks for the size needed.
  if (!code || !handle || token == 0 || (!text && *size != 0)) return EFI_INVALID_PARAMETER;
  PackageList* list = Find(handle);
  if (!list) return EFI_NOT_FOUND;
  if (const Language* language = Find(*list, code); language && language->texts.contains(token)) {
    return CopyOut(ByteWriter().TerminatedString(language->texts.at(token)).Finish(), size, text);
  }
  auto hasIt = [&](const Language& other) { return other.texts.contains(token); };
  // Tells a string that exists in another language from a token that no language has.
  return std::any_of(list->languages.begin(), list->languages.end(), hasIt) ? EFI_INVALID_LANGUAGE : EFI_NOT_FOUND;
}

EFI_STATUS EFIAPI SetString(Strings*, EFI_HII_HANDLE handle, EFI_STRING_ID token, const char* code,
                            const char16_t* text, const EFI_FONT_INFO*) {
  if (!code || !text || token == 0) return EFI_INVALID_PARAMETER;
  PackageList* list = Find(handle);
  Language* language = list ? Find(*list, code) : nullptr;
  // The token must lie within those used, but this language need not have it yet: a token that
  // NewString made in one language can get its text here in another, if the list has that
  // language.
  if (!language || token > list->lastToken) return EFI_NOT_FOUND;
  language->texts[token] = text;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetLanguages(Strings*, EFI_HII_HANDLE handle, char* codes, size_t* size) {
  const PackageList* list = Find(handle);
  if (!list || list->languages.empty()) return EFI_NOT_FOUND;
  Ascii joined;
  for (const Language& language : list->languages) joined += language.code + ';';
  // Turns the last separator into the terminator: en-US and fr-FR give 12 bytes, en-US;fr-FR and a
  // zero. The check for no languages above keeps back() valid.
  joined.back() = '\0';
  return CopyOut(ElementBytes(joined), size, codes);
}

}  // namespace

// The packages are copied, so the bytes may go once this returns. They must start with a full list
// header.
EFI_HII_HANDLE AddPackageList(ByteSpan list, EFI_HANDLE driver) {
  EFI_HII_HANDLE handle = nullptr;
  NewPackageList(nullptr, reinterpret_cast<const EFI_HII_PACKAGE_LIST_HEADER*>(list.data()), driver, &handle);
  return handle;
}

// The length counts the 4-byte header, so a body of 6 bytes gives 10.
Bytes MakePackage(uint8_t type, ByteSpan body) {
  const EFI_HII_PACKAGE_HEADER header{static_cast<uint32_t>(sizeof(header) + body.size()), type};
  return ByteWriter().Write(header).Append(body).Finish();
}

// Adds the end package itself, so packages must come without one, as SplitPackages stops at the
// first. With no packages the result is 24 bytes: 20 of header and 4 of end.
Bytes MakePackageList(const EFI_GUID& guid, ByteSpan packages) {
  const Bytes end = MakePackage(EFI_HII_PACKAGE_END, {});
  const EFI_HII_PACKAGE_LIST_HEADER header{guid, static_cast<uint32_t>(sizeof(header) + packages.size() + end.size())};
  return ByteWriter().Write(header).Append(packages).Append(end).Finish();
}

// Writes the layout that ReadStrings reads, with the first text as token 1. For en-US the header
// takes 46 + 5 + 1 = 52 bytes, and the strings start right there, hence the same number twice.
Bytes MakeStringPackage(AsciiView language, const std::vector<String>& texts) {
  const auto headerSize = static_cast<uint32_t>(kLanguageOffset + language.size() + 1);
  ByteWriter body;
  body.U32(headerSize).U32(headerSize).Zeros(16 * sizeof(char16_t)).U16(1).TerminatedAscii(language);
  for (const String& text : texts) body.U8(kStringUcs2).TerminatedString(text);
  return MakePackage(EFI_HII_PACKAGE_STRINGS, body.U8(kEnd).Finish());
}

// The tables are static because the handle database keeps their addresses, not copies.
void InstallHii() {
  // As at power-on: a test may have put a function of its own in.
  static EFI_HII_DATABASE_PROTOCOL database;
  database = {NewPackageList,        RemovePackageList,       UpdatePackageList, ListPackageLists, ExportPackageLists,
              RegisterPackageNotify, UnregisterPackageNotify, nullptr,           nullptr,          nullptr,
              GetPackageListHandle};
  static EFI_HII_STRING_PROTOCOL strings;
  strings = {NewString, GetString, SetString, GetLanguages};
  InstallOnNewHandle(database);
  InstallOnNewHandle(strings);
  InstallHiiFont();
  InstallConfigRouting();
}

}  // namespace orvo::fake
