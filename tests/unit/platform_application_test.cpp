// The application object: the standard error box, activation of forms, the
// taskbar button, and components with their owner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/text.h"
#include "platform/timer.h"
#include "sim_fixture.h"

namespace {

class PlatformApplication : public SimTest {};

TEST_F(PlatformApplication, ErrorBoxTextCaptionAndIcon) {
  struct Case {
    const char* message;  // UTF-8
    const char* shown;
  } cases[] = {
      {"x", "x."},
      {"Disk full", "Disk full."},
      {"Program Şuan Çalışıyor..!", "Program Şuan Çalışıyor..!"},
      {"(2)", "(2)"},
      {"Bitti.", "Bitti."},
      {"a-", "a-"},  // '-' sorts before '.'
      {"a/", "a/."},
      {"Yanlış", "Yanlış."},  // 's' with cedilla is 0xFE in the code page
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    sim::Boxes().clear();
    app().Dispatch([&] { throw plat::Exception(plat::Ansi(c.message)); });
    ASSERT_EQ(sim::Boxes().size(), 1u);
    EXPECT_EQ(sim::Boxes()[0].Text, c.shown);
    EXPECT_EQ(sim::Boxes()[0].Caption, "BeLMoRa RazI 1.0");
    EXPECT_EQ(sim::Boxes()[0].Flags, plat::MB_OK_ | plat::MB_ICONERROR_);
  }
  // Exceptions of the standard library are shown the same way.
  sim::Boxes().clear();
  app().Dispatch([] { throw std::runtime_error("kaput"); });
  ASSERT_EQ(sim::Boxes().size(), 1u);
  EXPECT_EQ(sim::Boxes()[0].Text, "kaput.");
}

TEST_F(PlatformApplication, AnErrorWhileAnErrorBoxIsOpenIsShownOnceItHasClosed) {
  // Every 100 ms a handler fails with the next message of the script; the
  // first box stays open for a second, the others close at once.
  const std::vector<std::string> script = {"A", "A", "B", "B", "A", "C"};
  std::size_t next = 0;
  auto* failing = plat::Make<plat::TTimer>(&app());
  failing->SetInterval(100);
  failing->OnTimer = [&](plat::TObject*) {
    if (next == script.size() - 1) failing->SetEnabled(false);
    throw plat::Exception(script[next++]);
  };
  sim::SetBoxResponder([](const sim::Box& box) {
    return sim::Answer{1, box.Text == "A." ? 1000u : 0u};
  });
  sim::Advance(2000);
  std::vector<std::pair<std::string, std::uint64_t>> shown;
  for (const auto& box : sim::Boxes()) shown.emplace_back(box.Text, box.At);
  // "A" is open from 100 to 1100: the repeats of "A" are dropped, "B" and
  // "C" wait, each once, and follow in order when it closes.
  EXPECT_EQ(shown, (std::vector<std::pair<std::string, std::uint64_t>>{
                       {"A.", 100}, {"B.", 1100}, {"C.", 1100}}));
  EXPECT_EQ(sim::OpenBoxes(), 0);
}

// A form that counts its activations.
class CountingForm : public plat::TForm {
 public:
  explicit CountingForm(plat::TComponent* owner) : TForm(owner) {
    OnActivate = [this](plat::TObject*) { ++activations; };
  }
  int activations = 0;
};

TEST_F(PlatformApplication, ActivationCountsOnlyWhenTheFocusComesFromAnotherForm) {
  CountingForm *main = nullptr, *settings = nullptr;
  app().CreateForm(main);
  app().CreateForm(settings);
  main->Show();
  struct Step {
    const char* what;
    std::function<void()> action;
    int settingsActivations;
  } steps[] = {
      {"shown", [&] { settings->Show(); }, 1},
      {"shown again", [&] { settings->Show(); }, 1},
      {"a message box closed over it", [&] { app().MessageBox("Tamam", "", plat::MB_OK_); }, 1},
      {"an error box closed over it", [&] { app().Dispatch([] { throw plat::Exception("x"); }); },
       1},
      {"shown after the main form had the focus",
       [&] {
         sim::Activate(main->Handle());
         settings->Show();
       },
       2},
      {"clicked into after the main form had the focus",
       [&] {
         sim::Activate(main->Handle());
         sim::Activate(settings->Handle());
       },
       3},
      {"clicked into again", [&] { sim::Activate(settings->Handle()); }, 3},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    s.action();
    EXPECT_EQ(settings->activations, s.settingsActivations);
    EXPECT_EQ(app().LastActiveForm(), settings);
    EXPECT_EQ(sim::ForegroundWindow(), settings->Handle());
  }
}

TEST_F(PlatformApplication, HidingTheFocusedFormGivesTheFocusToTheFormBefore) {
  CountingForm *a = nullptr, *b = nullptr, *c = nullptr;
  app().CreateForm(a);
  app().CreateForm(b);
  app().CreateForm(c);
  a->Show();
  b->Show();
  c->Show();
  sim::Activate(a->Handle());
  sim::Activate(c->Handle());
  // Latest first: c, a, b.
  c->Hide();
  EXPECT_EQ(sim::ForegroundWindow(), a->Handle());
  EXPECT_EQ(app().LastActiveForm(), a);
  EXPECT_EQ(a->activations, 3);
  // Hiding a form without the focus leaves the focus where it is.
  b->Hide();
  EXPECT_EQ(sim::ForegroundWindow(), a->Handle());
  // The last shown form hidden: the focus goes nowhere.
  a->Hide();
  EXPECT_EQ(sim::ForegroundWindow(), 0u);
  EXPECT_EQ(app().LastActiveForm(), a);
}

TEST_F(PlatformApplication, TheTaskbarButtonShowsWhileAFormIsVisible) {
  CountingForm *a = nullptr, *b = nullptr;
  app().CreateForm(a);
  app().CreateForm(b);
  auto button = [&] { return sim::Window(app().Handle())->Visible; };
  ASSERT_TRUE(sim::Window(app().Handle()));
  EXPECT_EQ(sim::Window(app().Handle())->Kind, "application");
  EXPECT_EQ(sim::Window(app().Handle())->Text, "BeLMoRa RazI 1.0");
  EXPECT_FALSE(button());
  a->Show();
  EXPECT_TRUE(button());
  b->Show();
  a->Hide();
  EXPECT_TRUE(button());
  b->Close();
  EXPECT_FALSE(button());
  EXPECT_FALSE(app().Terminated());  // b is not the main form
  a->Show();
  a->Close();
  EXPECT_TRUE(app().Terminated());
}

// What a component heard: an insert notice names the newcomer once it has
// its name (names are given after construction); a remove notice at once.
struct Notice {
  std::string text;
  const plat::TComponent* newcomer = nullptr;
  std::string str() const { return newcomer ? text + newcomer->Name : text; }
};
using Log = std::vector<Notice>;

std::vector<std::string> Texts(const Log& log) {
  std::vector<std::string> texts;
  for (const auto& n : log) texts.push_back(n.str());
  return texts;
}

class Listener : public plat::TComponent {
 public:
  Listener(plat::TComponent* owner, std::string name, Log& log) : TComponent(owner), log_(log) {
    Name = std::move(name);
  }
  ~Listener() override { log_.push_back({Name + " destroyed"}); }
  void Notification(plat::TComponent* component, plat::TOperation operation) override {
    if (operation == plat::TOperation::opInsert)
      log_.push_back({Name + " +", component});
    else
      log_.push_back({Name + " -" + component->Name});
  }

 private:
  Log& log_;
};

TEST_F(PlatformApplication, ComponentsHearOfTheirSiblingsAndGoWithTheirOwner) {
  Log log;
  auto owner = std::make_unique<Listener>(nullptr, "owner", log);
  plat::Make<Listener>(owner.get(), "a", log);
  auto* b = plat::Make<Listener>(owner.get(), "b", log);
  plat::Make<Listener>(owner.get(), "c", log);
  EXPECT_EQ(Texts(log), (std::vector<std::string>{"a +b", "a +c", "b +c"}));
  EXPECT_EQ(owner->FindComponent("b"), b);
  EXPECT_EQ(owner->FindComponent("d"), nullptr);

  log.clear();
  delete b;  // NOLINT: owned; taken out early
  EXPECT_EQ(Texts(log), (std::vector<std::string>{"b destroyed", "a -b", "c -b"}));
  EXPECT_EQ(owner->Components().size(), 2u);

  log.clear();
  owner.reset();
  EXPECT_EQ(Texts(log),
            (std::vector<std::string>{"owner destroyed", "c destroyed", "a -c", "a destroyed"}));
}

}  // namespace
