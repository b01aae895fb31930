// The game's command line: the options it takes, what it refuses with status
// 2, and a full-screen choice for one run that leaves the stored option alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/command_line.h"
#include "core/app_state.h"
#include "persist/options.h"
#include "support/audio_fixture.h"
#include "support/run_command.h"

namespace {
using Action = CommandLine::Action;

TEST(CommandLine, OptionsAndRefusals) {
  // The one-run full-screen choice is nullopt when neither --fullscreen nor --windowed is given;
  // the replay is empty when no file is named.
  struct Case {
    std::vector<std::string> args;
    Action action;
    std::optional<bool> full_screen;
    std::string replay = "";
  };
  // These rows fix the rules: the word after --replay is always its file, an empty --replay= is
  // ignored, the same file twice is allowed but two different files or a missing one are refused,
  // --help wins over --version, and --fullscreen with --windowed is refused.
  const Case cases[] = {
      {{}, Action::Run, std::nullopt},
      {{"--replay", "a.brivale-replay"}, Action::Run, std::nullopt, "a.brivale-replay"},
      {{"--windowed", "--replay", "--help"}, Action::Run, false, "--help"},  // the word after --replay is its file
      {{"--replay=b c.brivale-replay", "--fullscreen"}, Action::Run, true, "b c.brivale-replay"},
      {{"--replay="}, Action::Run, std::nullopt, ""},  // a launcher's --replay=%f without a file
      {{"--replay=", "--replay", "d"}, Action::Run, std::nullopt, "d"},
      {{"--replay", "d", "--replay=d"}, Action::Run, std::nullopt, "d"},
      {{"--replay"}, Action::Refuse, std::nullopt},
      {{"--replay", "d", "--replay", "e"}, Action::Refuse, std::nullopt},
      {{"--replayed"}, Action::Refuse, std::nullopt},
      {{"--fullscreen"}, Action::Run, true},
      {{"--windowed"}, Action::Run, false},
      {{"--windowed", "--windowed"}, Action::Run, false},
      {{"--help"}, Action::Help, std::nullopt},
      {{"-h"}, Action::Help, std::nullopt},
      {{"--version"}, Action::Version, std::nullopt},
      {{"--version", "--help"}, Action::Help, std::nullopt},
      {{"--fullscreen", "--windowed"}, Action::Refuse, true},
      {{"--bogus"}, Action::Refuse, std::nullopt},
      {{"level"}, Action::Refuse, std::nullopt},
      {{"--windowed", "-x"}, Action::Refuse, false},
  };
  for (const Case& c : cases) {
    std::string joined;
    for (const std::string& a : c.args) joined += a + " ";
    CommandLine line = Parse_Command_Line(c.args);
    EXPECT_EQ(line.action, c.action) << joined;
    // For refusals only the message is checked; the full-screen value listed in those rows is not
    // compared.
    if (c.action == Action::Refuse) {
      EXPECT_FALSE(line.refusal.empty()) << joined;
      EXPECT_EQ(line.refusal.find('\n'), std::string::npos) << "one line: " << joined;
    } else {
      EXPECT_EQ(line.full_screen, c.full_screen) << joined;
      EXPECT_EQ(line.replay, c.replay) << joined;
    }
  }
  // The version text carries its own newline, matching what the program prints.
  EXPECT_EQ(Version_Text(), "brivale 1.06\n");
  EXPECT_NE(Usage_Text().find("--windowed"), std::string::npos);
  EXPECT_NE(Usage_Text().find("--replay FILE"), std::string::npos);
}

TEST(CommandLine, AFullScreenChoiceForOneRunLeavesTheStoredOptionAsItWas) {
  for (bool stored : {true, false}) {
    // Every pairing of the stored option with no choice, a true choice or a false choice for this
    // run.
    for (std::optional<bool> run : {std::optional<bool>{}, std::optional<bool>{true}, std::optional<bool>{false}}) {
      Reset_App_State();
      FullScreenThisRun = run;
      SettingsStore store;
      store.Parse(std::string("[Options]\nFull Screen=") + (stored ? "True" : "False") + "\n");
      // With a choice for this run the option follows it; without one it follows the stored value.
      Read_Full_Screen_Option(store);
      EXPECT_EQ(Options.FullScreen, run.value_or(stored));
      Options.FullScreen = !Options.FullScreen;  // the player switches during the run
      // With a run choice in force, writing keeps the stored value, so the switch is not saved;
      // without one the switched value is written.
      Write_Options(store);
      bool written = Parse_Setting_Boolean(*store.Get(kSettingsSection, "Full Screen"));
      EXPECT_EQ(written, run ? stored : Options.FullScreen) << "stored " << stored << " run " << run.value_or(-1);
    }
  }
  // The run choice is global and must be cleared so later tests read the stored option.
  FullScreenThisRun.reset();
}

// The real program, asked from a shell: no window is opened for these.
int Run_Brivale(const std::string& args, std::string& out) {
  // Run_Command returns the exit status and leaves the captured output in out.
  return Run_Command(Program_Folder_For_Tests() + "/brivale " + args, out);
}

TEST(CommandLine, TheProgramAnswersHelpVersionAndRefusesWithStatusTwo) {
  std::string out;
  EXPECT_EQ(Run_Brivale("--version", out), 0);
  EXPECT_EQ(out, "brivale 1.06\n");
  EXPECT_EQ(Run_Brivale("--help", out), 0);
  EXPECT_EQ(out, Usage_Text());
  // Status 2 marks a refusal; the message names the option and points to --help.
  EXPECT_EQ(Run_Brivale("--nonsense", out), 2);
  EXPECT_EQ(out, "brivale: unknown option \"--nonsense\" (brivale --help lists the options)\n");
}

// Every program we build answers --help with its usage alone and status 0,
// and an option it does not know with one line and status 2.
TEST(CommandLine, EveryProgramAnswersHelpAndRefusesAnUnknownOptionInOneLine) {
  // The tool programs live in tools/bin under the parent of the program folder.
  const std::string bin = Program_Folder_For_Tests(), tools = bin + "/../tools/bin";
  struct Program {
    std::string path, name, unknown_words;
  } const programs[] = {
      {bin, "brivale", "unknown option"},         {bin, "brivale-play", "unknown option"},
      {bin, "brivale-sim", "unknown option"},     {bin, "brivale-bot", "unknown option"},
      {bin, "brivale-replay", "unknown option"},
      {bin, "brivale-hofd", "unknown command"},   {bin, "brivale-hofd-verify", "unknown option"},
      {tools, "brivale-levels", "unknown option"},
      {tools, "brivale-pieces", "unknown option"},   {tools, "brivale-level-points", "unknown option"},
  };
  for (const Program& p : programs) {
    SCOPED_TRACE(p.name);
    const std::string program = p.path + "/" + p.name;
    std::string out;
    // The usage goes to standard output; nothing is said on standard error.
    ASSERT_EQ(Run_Command(program + " --help 2>/dev/null </dev/null", out), 0) << out;
    // rfind at position 0 is a prefix test; either capitalisation of the usage word is accepted.
    EXPECT_TRUE(out.rfind("Usage: " + p.name, 0) == 0 || out.rfind("usage: " + p.name, 0) == 0) << out;
    // The order of redirections matters: 2>&1 first sends standard error where standard output
    // goes, then standard output is discarded, so out receives standard error only.
    EXPECT_EQ(Run_Command(program + " --help 2>&1 >/dev/null </dev/null", out), 0);
    EXPECT_EQ(out, "") << "--help printed on standard error";

    EXPECT_EQ(Run_Command(program + " --no-such-option </dev/null", out), 2) << out;
    // A single newline means one line, which must start with the program name and a colon and hold
    // the program's own wording and the rejected option.
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    EXPECT_EQ(out.rfind(p.name + ": ", 0), 0u) << out;
    EXPECT_NE(out.find(p.unknown_words), std::string::npos) << out;
    EXPECT_NE(out.find("--no-such-option"), std::string::npos) << out;
  }
}
}  // namespace
