// Window layouts as data: each form keeps one table of its controls, in
// creation order, and places them from it. The program's look (its colours
// and faces) is the program's: it comes in through the tables.
#pragma once

#include <string_view>

#include "controls.h"
#include "text.h"

namespace plat {

struct TFontSpec {
  const char* Name;
  int Height;  // character height in pixels at 96 DPI
  bool Bold;
  TColor Color;
  TFontCharset Charset;
};

// One control: its place in pixels at 96 DPI, its caption, and its font
// (none: the form's own).
struct TControlLayout {
  std::string_view Name;
  int Left, Top, Width, Height;
  const char8_t* Caption = u8"";
  const TFontSpec* Font = nullptr;
  int TabOrder = -1;  // -1: takes no keyboard focus
};

// The form's own part: its name, caption, client size in pixels at 96 DPI,
// colour and frame.
struct TFormLayout {
  std::string_view Name;
  const char8_t* Caption;
  int ClientWidth, ClientHeight;
  TColor Color;
  TBorderStyle BorderStyle = TBorderStyle::bsSingle;
};

// Sets the form up as its layout says: the first step of its constructor.
inline void SetUpForm(TForm& form, const TFormLayout& layout) {
  form.Name = std::string(layout.Name);
  form.Caption = Ansi(layout.Caption);
  form.BorderStyle = layout.BorderStyle;
  form.ClientWidth = layout.ClientWidth;
  form.ClientHeight = layout.ClientHeight;
  form.Color = layout.Color;
}

inline TFont MakeFont(const TFontSpec& face) {
  TFont font;
  font.Name = face.Name;
  font.Height = face.Height;
  font.Bold = face.Bold;
  font.Color = face.Color;
  font.Charset = face.Charset;
  return font;
}

// The entry of a table by name; a name missing from the table does not compile.
template <std::size_t N>
consteval const TControlLayout& LayoutOf(const TControlLayout (&table)[N], std::string_view name) {
  for (const auto& entry : table)
    if (entry.Name == name) return entry;
  throw "no such control in the layout";
}

// Creates a control on the form as its table entry says.
template <class C>
C* Place(TForm* form, const TControlLayout& layout) {
  auto* c = Make<C>(form);
  c->Name = std::string(layout.Name);
  c->Left = layout.Left;
  c->Top = layout.Top;
  c->Width = layout.Width;
  c->Height = layout.Height;
  c->Caption = Ansi(layout.Caption);
  c->TabOrder = layout.TabOrder;
  if (layout.Font) {
    c->ParentFont = false;
    c->Font = MakeFont(*layout.Font);
  }
  return c;
}

// The control is laid beyond its form's client area, to its right or below
// it, where it is never seen (the splash's time box).
bool OutOfSight(const TControl& control);

// Grows each one-line label, check box, button, group and memo of the form to
// hold its text in the font it is drawn with, as measured where the program
// runs, never below its layout's size: what stands to its right on the same
// row moves along, what lies below it moves down. The layout's arrangement
// stays: a control that held others (a frame, a picture behind them) keeps
// its margins around them, right edges that lined up stay lined up, and the
// form grows to keep its margins. A control laid beyond the client area stays.
void FitToText(TForm& form);

}  // namespace plat
