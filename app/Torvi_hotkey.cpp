// TfrmAna: the key combination that asks for the time from anywhere on the
// desktop, as "Saati Söyle..!" does.
#include "app/Torvi.h"

using namespace plat;

bool TfrmAna::KisayolAl(std::uint32_t modifiers, std::uint32_t key) {
  return Kisayol->SetKey(modifiers, key);
}

void TfrmAna::KisayolBasildi(TObject* Sender) { adas1Click(Sender); }
