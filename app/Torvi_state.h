// The state that the main window's handlers share, held in unit-level
// variables as the program's other shared state is (AyarKaydi, AyarDosyasi).
// Internal to app/ and its tests: the other units reach the clock through
// TfrmAna's methods and events. Every variable here starts a process at its
// initial value; ResetProgramState (app/Torvi.h) sets them all back to it.
#pragma once

#include <cstdint>
#include <optional>

#include "app/Konusma.h"
#include "app/Torvi.h"
#include "platform/clock.h"
#include "platform/short_string.h"

// The time of day at the last tick, one digit each, as "hh:mm:ss" shows it.
extern plat::ShortString<1> SaatOnlar, SaatBirler, DakikaOnlar, DakikaBirler, SaniyeOnlar,
    SaniyeBirler;

// The clock's timers.
// Tick count at which tmrSaat was last armed.
extern std::uint64_t SaatKurulusu;
// Tick count at which tmrZil was last armed.
extern std::uint64_t ZilKurulusu;

// Requests and the boot greeting.
// A tell-the-time request, or the boot greeting, waits for the next tick.
extern bool SimdiSoyle;
// Date and time of the last accepted request (0: none yet).
extern plat::TDateTime SonIstek;
// The boot greeting is still to be given; the boot tick's overrides rule.
extern bool AcilisModu;
// The boot tick's overrides of the schedule are still in memory: the next
// minute's chime waits for the stored settings.
extern bool AcilisAyarlari;

// The idle clips.
// Ticks since the last idle clip (since start, before the first one).
extern std::int32_t BeklemeSayaci;

// The run under way in the sequencer.
// Its step, 0 while idle.
extern std::uint8_t OkumaAdimi;
// The steps of the run under way, made when it begins from the digits of
// that moment, so a run speaks one moment's time; step k of the sequencer
// (from 2 on) plays OkunanPlan[k - 2].
extern TKonusmaPlani OkunanPlan;
// A minute announced once the run under way had said more than the opening
// it shares with it: spoken next.
extern std::optional<TKonusmaPlani> SiradakiSaat;
// The date was asked for while a run was under way: said when it ends.
extern bool TarihIstendi;
// Strikes still to come in a run that strikes the hour.
extern std::int32_t KalanVurus;
// The boot greeting's clip and its step, chosen by the announcement.
extern TSesNo SelamSesi;
extern std::int32_t SelamSuresi;

// The sound playing, as tick counts at which it has had time to end.
// The clip played last, whatever it was: nothing starts over it before then.
extern std::uint64_t SesBitisi;
// The chime or the idle clip: sounds between the announcements, which a
// stop cuts at once (a word of the time or a stroke ends as it is); 0 once
// a clip of the sequencer has cut it.
extern std::uint64_t AraSesBitisi;
