/*
 * Checks how cc::Application picks and creates its data folder, which addresses it opens and by
 * what route, and how the current instance is installed. An address is checked first. An accepted
 * one is then only logged when headless, handed to the openLink callback if one is given, or
 * passed to xdg-open as a process argument. Only a successful opening changes lastOpenedURL. Tests
 * that depend on the environment set it through EnvGuard before they build the Application, and
 * each works in its own ScratchDir.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <thread>

#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "tests/platform/store/ScratchDir.h"

namespace {

namespace fs = std::filesystem;

// Sets environment variables for one test and restores them afterwards.
class EnvGuard {
 public:
  void set(const char* name, const std::optional<std::string>& value) {
    // Only the first call for a name saves the old value. A second call, such as setting
    // XDG_DATA_HOME and then clearing it, would otherwise save the test's own value as the
    // original.
    if (!saved_.contains(name)) {
      const char* old = std::getenv(name);
      // Copied into a string at once, because the pointer from getenv may not survive the setenv
      // below.
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  // Puts back every name that was touched. A variable that was unset is removed again rather than
  // left empty, so later tests in the same process see what was there before.
  ~EnvGuard() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

// Runs the resolver on plain arguments, without touching the real environment. The order is flag,
// then an absolute XDG path, then HOME; a relative flag is joined to the working directory and
// normalised, so saves/../mine becomes mine under it.
TEST(ApplicationDataDir, ResolutionOrder) {
  struct Case {
    const char* name;
    std::optional<fs::path> flag;
    const char* xdg;
    const char* home;
    fs::path expected;
  };
  const fs::path cwd = fs::current_path();
  const Case cases[] = {
      {"flag wins", fs::path("/srv/saves"), "/xdg", "/home/ada", "/srv/saves"},
      {"relative flag", fs::path("saves/../mine"), "/xdg", "/home/ada", cwd / "mine"},
      {"XDG", std::nullopt, "/xdg", "/home/ada", "/xdg/crust-courier"},
      {"empty XDG", std::nullopt, "", "/home/ada", "/home/ada/.local/share/crust-courier"},
      {"relative XDG is ignored", std::nullopt, "xdg", "/home/ada", "/home/ada/.local/share/crust-courier"},
      {"HOME", std::nullopt, nullptr, "/home/ada", "/home/ada/.local/share/crust-courier"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cc::Application::resolveDataDir(c.flag, c.xdg, c.home), c.expected) << c.name;
  }
  // With no usable source there is no folder to guess, and empty strings count as unset. An empty
  // flag throws even though XDG and HOME would do, because a flag that was given is not skipped.
  EXPECT_THROW(cc::Application::resolveDataDir(std::nullopt, nullptr, nullptr), cc::AppError);
  EXPECT_THROW(cc::Application::resolveDataDir(std::nullopt, "", ""), cc::AppError);
  EXPECT_THROW(cc::Application::resolveDataDir(fs::path(), "/xdg", "/home/ada"), cc::AppError);
}

TEST(ApplicationDataDir, CreatedFromTheEnvironmentWhenMissing) {
  ScratchDir dir;
  EnvGuard env;
  // Neither folder exists yet, so the constructor has to create the whole path.
  env.set("XDG_DATA_HOME", (dir / "xdg").string());
  env.set("HOME", (dir / "home").string());
  {
    cc::Application app({.applicationIdentifier = "com.crustcourier.game", .headless = true});
    EXPECT_EQ(app.persistentDataPath(), dir / "xdg" / "crust-courier");
    EXPECT_TRUE(fs::is_directory(app.persistentDataPath()));
    EXPECT_EQ(app.identifier(), "com.crustcourier.game");
  }
  // With XDG_DATA_HOME gone, the same environment must now lead to the HOME location.
  env.set("XDG_DATA_HOME", std::nullopt);
  cc::Application app({.headless = true});
  EXPECT_EQ(app.persistentDataPath(), dir / "home" / ".local" / "share" / "crust-courier");
  EXPECT_TRUE(fs::is_directory(app.persistentDataPath()));
  cc::Application flagged({.dataDir = dir / "a" / "b", .headless = true});
  EXPECT_TRUE(fs::is_directory(dir / "a" / "b"));
}

TEST(ApplicationDataDir, AFileInTheWayIsAClearError) {
  ScratchDir dir;
  { std::ofstream(dir / "taken") << "x"; }
  try {
    cc::Application app({.dataDir = dir / "taken", .headless = true});
    FAIL();
  } catch (const cc::AppError& e) {
    // rfind with position 0 tests for a prefix. Only our own wording is compared, as the reason
    // after the colon may differ between systems.
    EXPECT_EQ(std::string(e.what()).rfind("cannot use " + (dir / "taken").string() + " as the data folder: ", 0), 0u)
        << e.what();
  }
}

class ApplicationTest : public ::testing::Test {
 protected:
  // Must stay declared before app_, which is built from its path and has to be destroyed before
  // the folder is.
  ScratchDir dir_;
  cc::Application app_{{.dataDir = dir_.path(), .applicationIdentifier = "com.crustcourier.game", .headless = true}};
};

TEST_F(ApplicationTest, OnlyWebAddressesAreOpened) {
  // The scheme may be in any case, and ports, queries and shell characters are allowed.
  const char* accepted[] = {
      "https://example.com",
      "http://example.com/",
      "HTTPS://Example.com/a/b?c=d&e=f#g",
      "https://example.com/details?id=com.crustcourier.game",
      "http://127.0.0.1:8080/x",
      "https://example.com/?q=$(touch${IFS}/tmp/x);`id`|&",  // no shell ever sees it
  };
  // Covers other schemes, missing hosts, a leading dash or space, and blanks, control characters
  // or non-ASCII bytes inside the address.
  const char* refused[] = {
      "",
      "example.com",
      "file:///etc/passwd",
      "javascript:alert(1)",
      "ftp://example.com/",
      "mailto:someone@example.com",
      "xdg-open",
      "https://",
      "https:///path",
      "http:/example.com",
      "-https://example.com",
      " https://example.com",
      "https://example.com/a b",
      "https://example.com/; touch /tmp/x",
      "https://example.com/\n",
      "https://example.com/\x7f",
      "https://exa\xc3\xa9mple.com",
  };
  for (const char* url : accepted) {
    EXPECT_TRUE(cc::Application::isWebURL(url)) << url;
    // The address is passed on unchanged as the second of two arguments. A refused one gives an
    // empty command, so there is nothing to run.
    EXPECT_EQ(cc::Application::openURLCommand(url), (std::vector<std::string>{"xdg-open", url}));
  }
  for (const char* url : refused) {
    EXPECT_FALSE(cc::Application::isWebURL(url)) << url;
    EXPECT_TRUE(cc::Application::openURLCommand(url).empty()) << url;
  }
}

TEST_F(ApplicationTest, HeadlessOpeningOnlyLogs) {
  cc::Log::Capture log;
  EXPECT_TRUE(app_.openURL("https://example.com/details?id=com.crustcourier.game"));
  EXPECT_TRUE(log.contains("open URL https://example.com/details?id=com.crustcourier.game"));
  EXPECT_EQ(app_.lastOpenedURL(), "https://example.com/details?id=com.crustcourier.game");

  fs::path marker = dir_ / "x";
  // The spaces alone get this refused. The refusal must leave the last opened address as it was,
  // log no opening and run nothing.
  std::string hostile = "https://example.com/; touch " + marker.string();
  EXPECT_FALSE(app_.openURL(hostile));
  EXPECT_FALSE(app_.openURL("file:///etc/passwd"));
  EXPECT_EQ(app_.lastOpenedURL(), "https://example.com/details?id=com.crustcourier.game");
  EXPECT_FALSE(log.contains("open URL " + hostile));
  EXPECT_FALSE(fs::exists(marker));
}

// A page in a browser hands addresses to its own opener: only accepted ones reach it, and an
// opener that fails is a failure, not an opened address.
TEST(ApplicationOpenURL, AnOpenerGetsOnlyAcceptedAddressesAndItsFailureCounts) {
  ScratchDir dir;
  std::vector<std::string> handed;
  bool works = true;
  cc::AppOptions options;
  options.dataDir = dir.path();
  // Captures works by reference, so changing it later also changes the copy of the opener held by
  // app.
  options.openLink = [&](std::string_view url) {
    handed.emplace_back(url);
    return works;
  };
  cc::Application app(options);
  EXPECT_TRUE(app.openURL("https://example.com/a"));
  EXPECT_FALSE(app.openURL("javascript:alert(1)"));
  works = false;
  EXPECT_FALSE(app.openURL("https://example.com/b"));
  // The second address did reach the opener and is listed here, but since the opener failed,
  // lastOpenedURL still names the first.
  EXPECT_EQ(handed, (std::vector<std::string>{"https://example.com/a", "https://example.com/b"}));
  EXPECT_EQ(app.lastOpenedURL(), "https://example.com/a");
}

// With a window, the address goes to xdg-open as one argument and no shell: a stand-in
// xdg-open on PATH records what it was given.
TEST(ApplicationOpenURL, TheBrowserGetsTheAddressAsOneArgument) {
  ScratchDir dir;
  fs::path record = dir / "argv.txt";
  fs::path marker = dir / "pwned";
  {
    std::ofstream script(dir / "xdg-open");
    // Writes the argument count, then each argument on its own line. Writing to a .part file and
    // renaming it means the wait loop never sees a half-written record.
    script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << record.string() << ".part'\n"
           << "mv '" << record.string() << ".part' '" << record.string() << "'\n";
  }
  // The stream is closed by now: a script still open for writing cannot be executed, and its text
  // might not be flushed.
  fs::permissions(dir / "xdg-open", fs::perms::owner_all);
  EnvGuard env;
  const char* path = std::getenv("PATH");
  env.set("PATH", dir.path().string() + ":" + (path ? path : "/usr/bin:/bin"));

  cc::Application app({.dataDir = dir / "data", .headless = false});
  // ${IFS} stands in for a space, so the address passes the check, yet a shell would expand it and
  // create the marker.
  std::string url = "https://example.com/?q=$(touch${IFS}" + marker.string() + ");`touch${IFS}" + marker.string() + "`";
  ASSERT_TRUE(app.openURL(url));
  // The script runs in its own process, so wait for its record for up to 500 times 10 ms, or 5 s.
  for (int i = 0; i < 500 && !fs::exists(record); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::ifstream in(record);
  std::string count, argument;
  std::getline(in, count);
  std::getline(in, argument);
  EXPECT_EQ(count, "1");
  EXPECT_EQ(argument, url);
  EXPECT_FALSE(fs::exists(marker));
  EXPECT_EQ(app.lastOpenedURL(), url);
}

TEST(ApplicationOpenURL, AMissingBrowserIsReportedNotFatal) {
  ScratchDir dir;
  EnvGuard env;
  env.set("PATH", dir.path().string());  // no xdg-open anywhere
  cc::Application app({.dataDir = dir / "data", .headless = false});
  cc::Log::Capture log;
  EXPECT_FALSE(app.openURL("https://example.com/"));
  EXPECT_EQ(app.lastOpenedURL(), "");
  // back() on an empty list is undefined, so stop here if nothing was logged.
  ASSERT_FALSE(log.lines().empty());
  EXPECT_NE(log.lines().back().find("xdg-open"), std::string::npos) << log.lines().back();
}

TEST_F(ApplicationTest, QuitAndSleepTimeoutAreStoredForTheLoop) {
  EXPECT_FALSE(app_.isQuitRequested());
  app_.quit();
  EXPECT_TRUE(app_.isQuitRequested());
  EXPECT_EQ(app_.sleepTimeout(), cc::SleepTimeout::SystemSetting);
  app_.setSleepTimeout(cc::SleepTimeout::NeverSleep);
  EXPECT_EQ(app_.sleepTimeout(), cc::SleepTimeout::NeverSleep);
}

TEST_F(ApplicationTest, InstanceIsTheInstalledApplication) {
  // Installing null leaves no current application, and the call returns the one that was there so
  // the last line can restore it. In between, each Scope must bring back what it replaced: other
  // gives way to app_, and app_ to none.
  cc::Application* previous = cc::Application::install(nullptr);
  EXPECT_THROW(cc::Application::current(), std::logic_error);
  {
    cc::Application::Scope scope(app_);
    EXPECT_EQ(&cc::Application::current(), &app_);
    cc::Application other({.dataDir = dir_ / "other", .headless = true});
    {
      cc::Application::Scope inner(other);
      EXPECT_EQ(&cc::Application::current(), &other);
    }
    EXPECT_EQ(&cc::Application::current(), &app_);
  }
  EXPECT_THROW(cc::Application::current(), std::logic_error);
  cc::Application::install(previous);
}

}  // namespace
