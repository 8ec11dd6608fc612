// The About window.
#pragma once

#include "platform/controls.h"

class TfrmHakkinda : public plat::TForm {
 public:
  explicit TfrmHakkinda(plat::TComponent* owner);
  plat::TMemo* Memo1;
};

// Null until TorviSaat creates the form, after frmAna and frmAyarlar.
extern TfrmHakkinda* frmHakkinda;
