#pragma once
// What every screen shares: the pad lookup, the start keys, the fade out whose completion leaves
// the screen, and the plain texts. Each screen file keeps only its own layout and timings.
//
// The flow, start to finish:
//
//   SplashState ──► TitleState ──10 s after its tag lines──► HighScoresState ──10 s──► wanted list
//        ▲                                                                           │ 10 s
//        └──── warning (after profiles 1, 3) / instructions (after 2, 4, 5) ◄────────┘
//
//   On the attract screens: ENTER / pad 7 or 9 → new game (newspaper, zone 1); SPACE → the
//   instructions; ESC → GameExitState over the screen (yes ends the program).
//   The title leaves at once; the last request of a step wins.
//   TitleState ─debug code─► DebugState ─ENTER─► PlayState at the chosen wave (no newspaper)
//   TitleState ─letter code─► HiddenState ─any key─► TitleState
//
//   PlayState ─helicopter─► take-off ─┬─ wave not a multiple of 4 ─► sayings ─► PlayState
//                                     └─ waves 4, 8 … 24 ─► bombing run ─► zone tally ─► newspaper
//   PlayState ─last life lost─► GameOverState (6 s) ─► HighScoresState (ranks, takes initials)
//   PlayState ─ESC─► GameExitState ─yes─► HighScoresState (not ranked)
//   PlayState ─wave cannot be set up─► HighScoresState (ranked) when the game has a score, else
//                                      TitleState; either shows the player why for a few seconds
//
//   Leaving through fadeOut: the start-up logos (to white) and the rating screen, the warning, the
//   instructions (on ENTER), a skipped newspaper, the take-off, the sayings, the bombing run and the
//   tally. The title, the high scores, the wanted list and the debug menu switch at once.
#include <cstdint>
#include <functional>
#include <string>

#include "flixkit/FlxG.h"
#include "flixkit/FlxState.h"
#include "flixkit/Ref.h"
#include "flixkit/input/gamepad/FlxGamepad.h"
#include "flixkit/text/FlxText.h"
#include "flixkit/util/FlxColor.h"
#include "game/core/Weakly.h"

namespace skorvex::screenflow {

// The last active pad, or pad 0 while none has been active; never null.
flixkit::Ref<flixkit::FlxGamepad> gamepad();
// ENTER, or button 7 or 9 of the pad, just pressed.
bool startJustPressed();
bool keyJustPressed(std::int32_t keyCode);

// Fades every camera out to `colour` (opaque black unless told), then calls `done` on the screen
// (a member function of it, or a lambda taking it) if the screen still exists; `done` leaves the
// screen. Asking again while the fade runs, or after it has filled the screen, does nothing, so a
// screen may ask every step once it is due and `done` still runs once. No cameras: nothing happens.
template <class S, class Done>
void fadeOut(S& screen, Done done, double seconds = 1.0, std::uint32_t colour = flixkit::FlxColor::BLACK);

// The moves along the attract loop and into a game, each at once. A `notice` shows on the title
// for a few seconds before its tag lines.
void goToTitle(std::string notice = {});
void goToAfterHighScores();
void goToInstructions();
// Resets the game globals and starts a new game at the zone 1 newspaper, at once: a later request
// in the same step still wins, and a fade already running does not hold it back.
void startNewGame();
// The game is over: the cheats go off and the high-score screen follows, which ranks the score
// when Globals::validatePlayerScore is set. A `notice` shows there for a few seconds.
void endGame(std::string notice = {});
// Leaves a game whose wave could not be set up for `reason`, which goes to the trace while the
// next screen tells the player which file of the wave could not be read (`file`; when no file is to
// blame, that the wave could not be set up): a game with a score ends as game over does, ranked;
// any other goes back to the title.
void leaveUnplayableWave(std::int32_t wave, const std::string& file, const std::string& reason);

// Opens the exit dialog over an attract screen, which keeps updating beneath it; `onClose` runs
// when the dialog closes.
void openExitDialog(flixkit::FlxState& screen, std::function<void()> onClose);

// A screen text in the game's font (white unless told), antialiasing off, with the shadow border when `shadow`.
flixkit::Ref<flixkit::FlxText> screenText(double x, double y, double width, const std::string& text, int size,
                                          const std::string& align = "center", bool shadow = true,
                                          std::uint32_t colour = 0xFFFFFF);

// A sprite of the image at (x, y), hidden until its moment comes.
flixkit::Ref<flixkit::FlxSprite> hiddenSprite(double x, double y, const char* image);

// How long a notice for the player stays on the screen.
constexpr double NOTICE_SECONDS = 5.0;
// Adds a notice for the player to the screen: centred lines from y in the screen texts' look,
// hidden again after NOTICE_SECONDS. An empty text adds nothing and gives null.
flixkit::Ref<flixkit::FlxText> addNotice(flixkit::FlxState& screen, const std::string& text, double y);

constexpr std::int32_t KEY_ENTER = 13;
constexpr std::int32_t KEY_ESCAPE = 27;
constexpr std::int32_t KEY_SPACE = 32;
constexpr std::int32_t KEY_LEFT = 37;
constexpr std::int32_t KEY_UP = 38;
constexpr std::int32_t KEY_RIGHT = 39;
constexpr std::int32_t KEY_DOWN = 40;
constexpr std::int32_t KEY_N = 78;
constexpr std::int32_t KEY_Y = 89;

void fadeOutThen(std::function<void()> done, double seconds, std::uint32_t colour);

template <class S, class Done> void fadeOut(S& screen, Done done, double seconds, std::uint32_t colour) {
    fadeOutThen(weakly(&screen, std::move(done)), seconds, colour);
}

} // namespace skorvex::screenflow
