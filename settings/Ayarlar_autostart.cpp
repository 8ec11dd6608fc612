// Start with Windows: the program's value under a Run key. A user without
// administrator rights cannot write the machine-wide key, so the current
// user's serves then; the program's value is never left in both keys, or
// the clock would be started twice at logon.
#include <optional>

#include "platform/error_codes.h"
#include "platform/errors.h"
#include "platform/kernel.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "settings/Ayarlar.h"

using namespace plat;

namespace {

constexpr const char* kRunKey = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// Each access opens the key with only the rights that it needs: a user who
// may read the machine-wide key but not write it can still be told apart
// from one who may do neither.
std::optional<std::string> RunDegeriniOku(TRootKey root, const AnsiString& name) {
  TRegistry reg(KEY_QUERY_VALUE_);
  reg.RootKey = root;
  std::string data;
  if (!reg.OpenKey(kRunKey, false) || !reg.ReadString(name, data)) return std::nullopt;
  return data;
}

// False when the key cannot be opened for writing; raises when the value
// cannot be written.
bool RunDegeriniYaz(TRootKey root, const AnsiString& name, const std::string& data) {
  TRegistry reg(KEY_SET_VALUE_);
  reg.RootKey = root;
  // The current user's Run key may be missing on a fresh profile; the
  // machine-wide one belongs to Windows and is never created.
  if (!reg.OpenKey(kRunKey, root == TRootKey::HKEY_CURRENT_USER_)) return false;
  reg.WriteString(name, data);
  return true;
}

// False when the value is there and stays there.
bool RunDegeriniSil(TRootKey root, const AnsiString& name) {
  TRegistry reg(KEY_SET_VALUE_);
  reg.RootKey = root;
  if (reg.OpenKey(kRunKey, false))
    return reg.DeleteValue(name) || reg.LastError() == ERROR_FILE_NOT_FOUND_;
  return !RunDegeriniOku(root, name);
}

// The program a Run value starts: its quoted first part, or, unquoted as an
// old copy stored it, the whole command.
std::string Programi(const std::string& komut) {
  if (komut.size() < 2 || komut[0] != '"') return komut;
  return komut.substr(1, komut.find('"', 1) - 1);
}

}  // namespace

void OtomatikBaslat(const std::string& path, const AnsiString& valueName, bool flag) {
  constexpr TRootKey makine = TRootKey::HKEY_LOCAL_MACHINE_;
  constexpr TRootKey kullanici = TRootKey::HKEY_CURRENT_USER_;
  if (!flag) {
    const bool kullanicidanSilindi = RunDegeriniSil(kullanici, valueName);
    if (!RunDegeriniSil(makine, valueName) || !kullanicidanSilindi)
      throw ERegistryException(FormatMessage1("Failed to delete data for '%s'", valueName));
    return;
  }
  // Quoted, so that Windows cannot take the first words of a path with
  // blanks ("C:\Program Files\...") for another program to start.
  const std::string komut = "\"" + path + "\"";
  const std::optional<std::string> makinede = RunDegeriniOku(makine, valueName);
  const bool makineBaslatir = makinede == komut || RunDegeriniYaz(makine, valueName, komut) ||
                              // one this user cannot change still starts a clock at every
                              // logon while its program is there, and a value of the
                              // user's own would start a second
                              (makinede && FileExists(Programi(*makinede)));
  if (makineBaslatir) {
    RunDegeriniSil(kullanici, valueName);  // where it can be removed
    return;
  }
  if (!RunDegeriniYaz(kullanici, valueName, komut))
    throw ERegistryException(FormatMessage1("Failed to set data for '%s'", valueName));
}

bool OtomatikBasliyor(const AnsiString& valueName) {
  return RunDegeriniOku(TRootKey::HKEY_LOCAL_MACHINE_, valueName) ||
         RunDegeriniOku(TRootKey::HKEY_CURRENT_USER_, valueName);
}
