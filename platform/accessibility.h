// What a screen reader is told of a control, written once for every
// backend: its role, the name it is read by, and the news that a text the
// user did not type has changed.
#pragma once

#include <cstdint>

#include "controls.h"

namespace plat {

// The changes a reader hears of (EVENT_OBJECT_*, by their numbers).
enum class TAccEvent : std::uint32_t { NameChange = 0x800C, ValueChange = 0x800E };

// A text as drawn with access keys, and as a reader says it: an access
// key's "&" is not drawn, "&&" is one "&".
AnsiString WithoutAccessKey(const AnsiString& text);

// The label made right before the control (the one before it in the tab
// order), which names it, as Windows finds a label for a control; none: null.
const TLabel* LabelBefore(const TControl& control);

// The name a reader says: the control's own text (a caption, a chosen
// button), else the label before it, else the form's caption; without the
// "&" of an access key.
AnsiString AccessibleName(const TControl& control);

// The control's text has changed: a reader hears of it while it can be seen
// (a label's text is its name, a text box's its value).
void AnnounceTextChange(const TControl& control);

}  // namespace plat
