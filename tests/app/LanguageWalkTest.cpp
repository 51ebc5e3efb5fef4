// The child's language: every driver script is played in both numeral styles, and on every screen it reaches each
// visible text must be in the style's language (Arabic letters in the Arabic-Indic style, Latin in the Western one;
// digits, marks and the system's own messages excepted), and no text taken from the message catalogue may be laid
// out wider than its slot.
#include "ScriptOptions.h"
#include "app/driver/Driver.h"
#include "engine/Container.h"
#include "engine/Library.h"
#include "engine/Messages.h"
#include "engine/Stage.h"
#include "engine/Utf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <unistd.h>

namespace {

using namespace sc;
using sc::app::Driver;
using sc::app::DriverOptions;
using sc::app::LineResult;
namespace fs = std::filesystem;

enum class Style { Arabic, Western };

// The texts the system gives as they stand in both styles: the exit panel's messages, the promotions' addresses
// (fetched from the promotion server) and the names of the interface languages.
bool is_system_text(std::string const& text)
{
    static std::set<std::string> const messages {
        "Click the arrow button to load an image.",
        "Loading starts...",
        "There has been an error loading the image. The server may be busy. Refresh the page and try again.",
    };
    static std::regex const progress { R"(Loading: \d+ KB of \d+ KB\.)" };
    static std::regex const address { R"(https?://\S+)" };
    // The settings name each interface language in that language, whatever the one in use.
    static std::set<std::string> const language_names { "العربية", "English" };
    return messages.contains(text) || language_names.contains(text) || std::regex_match(text, progress) || std::regex_match(text, address);
}

// Letters of each script in a UTF-8 text (Arabic letters U+0621..U+064A and the extended block; Latin A-Z, a-z
// and Latin-1's letters).
struct Letters {
    int arabic { 0 };
    int latin { 0 };
};

Letters letters_of(std::string const& text)
{
    Letters l;
    for (size_t i = 0; i < text.size();) {
        char32_t c = decode_utf8(text, i);
        if ((c >= 0x0621 && c <= 0x064A) || (c >= 0x0671 && c <= 0x06D3) || (c >= 0xFB50 && c <= 0xFEFC))
            ++l.arabic;
        else if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c <= 0xFF && c != 0xD7 && c != 0xF7))
            ++l.latin;
    }
    return l;
}

std::vector<std::string> split_texts(std::string const& all)
{
    std::vector<std::string> parts;
    if (all.empty())
        return parts;
    size_t start = 0;
    for (size_t at; (at = all.find(" | ", start)) != std::string::npos; start = at + 3)
        parts.push_back(all.substr(start, at - start));
    parts.push_back(all.substr(start));
    return parts;
}

void keyed_fields(DisplayObject& o, std::vector<TextField*>& out)
{
    if (!o.visible())
        return;
    if (o.kind() == ObjectKind::Text && !static_cast<TextField&>(o).message_key().empty())
        out.push_back(&static_cast<TextField&>(o));
    if (o.kind() == ObjectKind::Container || o.kind() == ObjectKind::Clip)
        for (auto const& c : static_cast<Container&>(o).children())
            keyed_fields(*c, out);
}

class LanguageCheck {
public:
    explicit LanguageCheck(Driver& driver)
        : m_driver(driver)
    {
    }

    void check(std::string const& where)
    {
        // A script may switch the style on the way: the texts follow the style the app is in now.
        Style style = m_driver.run("get En_OR_Ar") == "true" ? Style::Arabic : Style::Western;
        std::string all = m_driver.run("get En_OR_Ar") + m_driver.run("texts");
        if (!m_seen.insert(all).second)
            return;
        ++m_screens;
        for (auto const& text : split_texts(m_driver.run("texts"))) {
            if (is_system_text(text))
                continue;
            auto l = letters_of(text);
            bool wrong = style == Style::Arabic ? l.latin > 0 : l.arabic > 0;
            if (wrong)
                m_problems.push_back(where + ": \"" + text + "\" is not in the language of the " + (style == Style::Arabic ? "Arabic-Indic" : "Western") + " style");
            m_words += l.arabic + l.latin > 0;
        }
        std::vector<TextField*> fields;
        keyed_fields(m_driver.stage().root(), fields);
        for (auto* field : fields) {
            Rect laid = m_driver.app().renderer().measure_text(*field);
            if (laid.width() > field->box().width() + 0.5)
                m_problems.push_back(where + ": \"" + field->plain_text() + "\" (" + field->message_key() + ") is " + std::to_string(laid.width()) + " wide in a slot of " + std::to_string(field->box().width()));
            if (field->direction() != (style == Style::Arabic ? TextDirection::RightToLeft : TextDirection::LeftToRight))
                m_problems.push_back(where + ": \"" + field->plain_text() + "\" is laid out in the other direction");
            m_keys.insert(field->message_key());
        }
    }

    int screens() const { return m_screens; }
    int words() const { return m_words; }
    std::set<std::string> const& keys() const { return m_keys; }
    std::vector<std::string> const& problems() const { return m_problems; }

private:
    Driver& m_driver;
    std::set<std::string> m_seen;
    std::set<std::string> m_keys;
    int m_screens { 0 };
    int m_words { 0 };
    std::vector<std::string> m_problems;
};

struct TempDir {
    fs::path path;
    explicit TempDir(std::string const& name)
        : path(fs::temp_directory_path() / ("starcount-language-" + std::to_string(::getpid()) + "-" + name))
    {
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
};

}

TEST(LanguageWalk, EveryScreenSpeaksTheLanguageOfItsStyleAndEveryCaptionFits)
{
    auto scripts = sc::app::testing::driver_scripts();
    ASSERT_GT(scripts.size(), size_t(10));

    for (Style style : { Style::Arabic, Style::Western }) {
        int played = 0, finished_scripts = 0, screens = 0, words = 0;
        std::set<std::string> keys;
        std::vector<std::string> problems;
        for (auto const& script : scripts) {
            std::ifstream in(script);
            std::string unknown;
            auto given = sc::app::testing::script_options(script, unknown);
            if (!given || given->bare || !given->assets.empty())
                continue; // the bare content player or other content: left to its own run
            DriverOptions options = *given;
            in.seekg(0);
            std::string name = fs::relative(script, fs::path(STARCOUNT_TEST_DATA) / "scripts").string();
            TempDir data(std::to_string(played) + (style == Style::Arabic ? "-ar" : "-en"));
            options.data_dir = data.path.string();
            if (style == Style::Western) {
                // The parent switched to Western digits in an earlier run; the scripts start from that store.
                Driver before(options);
                before.run("tick");
                before.run("tap Englsh_Num");
            }
            Driver driver(options);
            ASSERT_TRUE(driver.ok()) << driver.launch_error();
            LanguageCheck check(driver);
            // Before its first tick the app stands on the start-up frame, which no window ever paints (the first
            // tick enters the home screen, whose entry reads the stored style): the style is not known yet there,
            // and its title speaks the default style's language, Arabic.
            auto on_start_up = [&] { return driver.run("frame").starts_with("Start "); };
            if (!on_start_up())
                check.check(name + " at start");
            std::string line;
            int number = 0;
            bool finished = true;
            while (std::getline(in, line)) {
                ++number;
                LineResult r = driver.run_line(line);
                if (style == Style::Arabic) {
                    ASSERT_NE(r.status, LineResult::Status::Error) << name << " line " << number << ": " << r.message;
                    ASSERT_NE(r.status, LineResult::Status::Failed) << name << " line " << number << ": " << r.message;
                } else if (r.status == LineResult::Status::Error || r.status == LineResult::Status::Failed) {
                    finished = false; // a script written for the Arabic-Indic style: the Western walk goes as far as it can
                    break;
                }
                if (r.status == LineResult::Status::Quit)
                    break;
                if (!on_start_up())
                    check.check(name + " line " + std::to_string(number));
            }
            ++played;
            finished_scripts += finished;
            screens += check.screens();
            words += check.words();
            keys.insert(check.keys().begin(), check.keys().end());
            problems.insert(problems.end(), check.problems().begin(), check.problems().end());
        }
        {
            // The note of a change the store refused, in the settings: no script can make the store refuse, so the
            // data folder turns into a file under the app here.
            TempDir data(std::string("refused") + (style == Style::Arabic ? "-ar" : "-en"));
            DriverOptions options;
            options.data_dir = data.path.string();
            options.gate = sc::app::GateSwitch::Off;
            Driver driver(options);
            driver.run("tick");
            if (style == Style::Western)
                driver.run("tap Englsh_Num");
            fs::remove_all(data.path);
            std::ofstream(data.path) << "not a folder";
            driver.run("tap button_settings");
            driver.run("tap set_effects");
            LanguageCheck check(driver);
            check.check("the settings after a refused change");
            keys.insert(check.keys().begin(), check.keys().end());
            problems.insert(problems.end(), check.problems().begin(), check.problems().end());
        }
        std::string which = style == Style::Arabic ? "Arabic-Indic" : "Western";
        std::cout << which << ": " << played << " scripts (" << finished_scripts << " to their end), " << screens << " distinct screens, " << words << " texts with letters, "
                  << keys.size() << " catalogue messages seen\n";
        // Every message of the catalogue shows up somewhere on the way, so each one is checked in each style.
        Driver fresh;
        for (auto const& [key, text] : fresh.app().content().library->catalogue()->messages) {
            // The gate's task is composed of messages (its pattern and number words), and so are the progress page's
            // figures (a pattern and its figures, or the word for none); their texts are checked above.
            static std::set<std::string> const composed { "gate.task", "progress.tries", "progress.item.count", "progress.item.missing",
                "progress.no_mistakes", "progress.tapped_twice", "progress.unfinished", "progress.days", "progress.minutes" };
            if (!composed.contains(key) && !key.starts_with("number.")) {
                EXPECT_TRUE(keys.contains(key)) << which << ": the walk never showed the message '" << key << "'";
            }
        }
        for (auto const& p : problems)
            ADD_FAILURE() << p;
    }
}

// Every text of the content reads in one stated direction: a keyed text in its catalogue's, a literal one in the
// direction of its script (numerals in a menu label run right to left in the Arabic-Indic style, as the board does).
TEST(LanguageWalk, EveryLiteralTextStatesItsDirection)
{
    Driver d;
    int literal = 0;
    for (auto const& [name, symbol] : d.app().content().library->symbols()) {
        if (symbol.kind != SymbolDef::Kind::Text || !symbol.text.key.empty())
            continue;
        ++literal;
        auto const& t = symbol.text;
        // U+0600 .. U+06FF (Arabic letters and the Arabic-Indic digits) begin with the bytes D8 .. DB in UTF-8.
        bool arabic = std::any_of(t.text.begin(), t.text.end(), [](char c) {
            auto byte = static_cast<unsigned char>(c);
            return byte >= 0xD8 && byte <= 0xDB;
        });
        auto expected = arabic ? TextDirection::RightToLeft : TextDirection::LeftToRight;
        EXPECT_EQ(t.direction, expected) << symbol.source << " " << name << ": '" << t.text << "'";
    }
    EXPECT_GT(literal, 50);
    for (auto const& [language, catalogue] : d.app().content().library->catalogues())
        EXPECT_EQ(catalogue.direction, language == "ar" ? TextDirection::RightToLeft : TextDirection::LeftToRight) << language;
}
