// The calm mode as a child meets it: one fixed play (the leave panel, a lesson and its colouring page, a sum
// answered wrong and then right, a sticker, a rocket shot, a pen) is played with the mode off and on from the same
// seed. With it on, flights and falls take clearly longer, bursts and sparkles are fewer, nothing shakes or waves,
// and the play is the same play: the same items, the same sounds in the same order. The choice is kept for the next
// start.
#include "app/driver/Driver.h"

#include "platform/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <string>

using sc::app::Driver;
using sc::app::DriverOptions;

namespace {

namespace fs = std::filesystem;

// A number of an `obj` line: "x", "rotation", "alpha" ...
double property(std::string const& obj, std::string const& name)
{
    std::smatch m;
    std::regex pattern("(^| )" + name + "=(-?[0-9.]+)");
    if (!std::regex_search(obj, m, pattern))
        throw std::runtime_error("no " + name + " in '" + obj + "'");
    return std::stod(m[2]);
}

int count_of(std::string const& list, std::string const& word)
{
    int n = 0;
    for (size_t at = list.find(word); at != std::string::npos; at = list.find(word, at + word.size()))
        ++n;
    return n;
}

// What one play shows of its motion, and what it was as play.
struct Play {
    int lesson_burst_ticks { 0 };  // from the praise until the star burst has taken itself off
    int burst_most_pieces { 0 };   // the most stars, twinkles and flash of that burst on screen at once
    int gift_fall_ticks { 0 };     // from the throw until the gift is down near its floor
    int sparkles { 0 };            // sparkles of one crayon tap on screen (7 of the 8 made stay)
    double sparkle_drift { 0 };    // the newest sparkle's drift per tick
    double wrong_turn { 0 };       // how far a wrong choice turned while it showed its mistake
    double wrong_dim { 1 };        // how far it faded (its lowest alpha)
    int answer_flight_ticks { 0 }; // from the tap on the right answer until it has landed
    int sticker_flight_ticks { 0 };
    int spear_flight_ticks { 0 };
    int gap_frames_seen { 0 };     // how many frames of the rocket's gap showed over two seconds
    double gap_turn { 0 };         // how far its question mark swayed
    int pen_sparkle_stars { 0 };
    int boy_frames_seen { 0 };     // how many frames of the leave panel's waving boy showed over a second
    std::string items;             // the numbers of the sums and of the rocket's run
    std::string sounds;            // every sound started, in order
};

class CalmPlay {
public:
    explicit CalmPlay(bool calm)
    {
        std::ofstream(m_data.path() / "Rapor0.json") << (calm ? R"({"ArEn": "Arabic", "Calm": "on"})" : R"({"ArEn": "Arabic"})");
        DriverOptions options;
        options.data_dir = m_data.path().string();
        options.seed = 7;
        m_driver = std::make_unique<Driver>(options);
    }

    std::string run(std::string const& line)
    {
        auto out = m_driver->run(line);
        if (line.starts_with("tick") || line.starts_with("tap") || line.starts_with("until"))
            collect();
        return out;
    }
    // Ticks until `done`, at most `max`; the number of ticks it took (max + 1 if never).
    int ticks_until(std::function<bool()> const& done, int max = 600)
    {
        for (int k = 1; k <= max; ++k) {
            run("tick");
            if (done())
                return k;
        }
        return max + 1;
    }

    Play play()
    {
        Play p;
        run("tick 4");
        leave_panel(p);
        lesson_and_page(p);
        sum(p);
        rocket(p);
        pen(p);
        collect();
        p.sounds = m_sounds;
        return p;
    }

private:
    void collect()
    {
        auto s = m_driver->run("sounds");
        if (!s.empty())
            m_sounds += s + " ";
    }

    // How many frames of a clip show over `ticks` ticks.
    int frames_seen(std::string const& clip, int ticks)
    {
        std::set<std::string> frames;
        for (int k = 0; k < ticks; ++k) {
            run("tick");
            auto obj = m_driver->run("obj " + clip);
            frames.insert(obj.substr(obj.rfind('=') + 1));
        }
        return static_cast<int>(frames.size());
    }

    void leave_panel(Play& p)
    {
        run("tap button_x");
        p.boy_frames_seen = frames_seen("ExitClipe/boyMovie", 30);
        run("tap ExitClipe/button_No");
    }

    void lesson_and_page(Play& p)
    {
        run("tap button_1");
        run("tick");
        run("tap button_1");
        run("until frame = Scene_1 1 THE_Main_NUMBERS");
        run("tap Arabic_Board/Number_1");
        run("until frame = Scene_1 74 NUMBER_1");
        // The counting clip plays in and then stands, armed.
        std::string last;
        ticks_until([&] {
            auto now = m_driver->run("obj Counting");
            bool still = now == last;
            last = now;
            return still;
        });
        run("tap Counting/G1");
        // The praise: the burst and the gift come together.
        ticks_until([&] { return m_driver->run("exists @GroupStars") == "true"; });
        p.lesson_burst_ticks = ticks_until([&] {
            if (m_driver->run("exists @GroupStars") != "true")
                return true;
            auto pieces = m_driver->run("children @GroupStars");
            p.burst_most_pieces = std::max(p.burst_most_pieces, 1 + count_of(pieces, " "));
            return false;
        });
        run("tap @Gift");
        run("until frame ~ Scene_1 [0-9]+ Gift_1");
        run("tap palette_3");
        auto dots = m_driver->run("get particleArray");
        p.sparkles = dots.empty() ? 0 : 1 + count_of(dots, ",");
        auto before = m_driver->run("obj @DOT");
        run("tick");
        auto after = m_driver->run("obj @DOT");
        p.sparkle_drift = std::hypot(property(after, "x") - property(before, "x"), property(after, "y") - property(before, "y"));
        run("tap button_back_2");
        run("until frame = Scene_1 1 THE_Main_NUMBERS");
        run("tap button_back");
    }

    void sum(Play& p)
    {
        run("until frame = Scene_MAin1 1 -");
        run("tap button_back");
        run("tick");
        run("tap button_2");
        run("tick");
        run("tap button_4");
        run("tick");
        p.items += m_driver->run("get rakamP1") + "+" + m_driver->run("get rakamP2") + " ";
        run("tap no_2");
        for (int k = 0; k < 40; ++k) {
            run("tick");
            auto wrong = m_driver->run("obj no_2");
            p.wrong_turn = std::max(p.wrong_turn, std::abs(property(wrong, "rotation")));
            p.wrong_dim = std::min(p.wrong_dim, property(wrong, "alpha"));
        }
        run("tap Answer");
        run("tap 400,246");
        p.answer_flight_ticks = ticks_until([&] { return m_driver->run("obj button_next").starts_with("visible=true"); });
        // The gift is thrown up as the answer lands, from y 140 in its holder, and falls to its floor (near 304).
        p.gift_fall_ticks = ticks_until([&] { return property(m_driver->run("obj @Gift"), "y") > 280; });
        run("tick 60");
        run("tap @Gift");
        // It lands exactly on its place.
        p.sticker_flight_ticks = ticks_until([&] {
            auto at = m_driver->run("obj $sticker"), place = m_driver->run("obj $TRAGET");
            return property(at, "x") == property(place, "x") && property(at, "y") == property(place, "y");
        });
        run("tap button_next");
        run("tick");
        p.items += m_driver->run("get rakamP1") + "+" + m_driver->run("get rakamP2") + " ";
        run("tap button_back_4");
        run("tick");
    }

    void rocket(Play& p)
    {
        run("tap button_back");
        run("tick");
        run("tap button_1");
        run("tick");
        run("tap button_9");
        run("tick");
        p.items += m_driver->run("get Ano1") + ".." + m_driver->run("get Ano4") + " ";
        p.gap_frames_seen = frames_seen("Target", 60);
        for (int k = 0; k < 20; ++k) {
            run("tick");
            p.gap_turn = std::max(p.gap_turn, std::abs(property(m_driver->run("obj Target/#-1"), "rotation")));
        }
        run("tap Answer");
        p.spear_flight_ticks = ticks_until([&] { return m_driver->run("get speaOut") == "false"; });
        run("tap button_back_9");
        run("tick");
    }

    void pen(Play& p)
    {
        run("tap button_6");
        run("tick");
        run("tap pen_3");
        run("tick 6");
        auto sparkle = m_driver->run("exists @wr_CalmSparkle") == "true" ? std::string("@wr_CalmSparkle") : std::string("star_3");
        auto stars = m_driver->run("children " + sparkle);
        p.pen_sparkle_stars = stars == "-" || stars.empty() ? 0 : 1 + count_of(stars, " ");
        run("tap button_back_6");
        run("tick");
    }

    sc::TempDir m_data;
    std::unique_ptr<Driver> m_driver;
    std::string m_sounds;
};

}

TEST(CalmMode, SlowerFewerAndStillWithTheSamePlay)
{
    Play off = CalmPlay(false).play();
    Play on = CalmPlay(true).play();

    // The same play: the same items drawn, the same sounds in the same order.
    EXPECT_EQ(on.items, off.items);
    EXPECT_EQ(on.sounds, off.sounds);

    struct Slower {
        char const* what;
        int off, on;
    };
    for (auto const& c : { Slower { "the star burst", off.lesson_burst_ticks, on.lesson_burst_ticks },
             Slower { "the gift's throw and fall", off.gift_fall_ticks, on.gift_fall_ticks },
             Slower { "the answer's flight", off.answer_flight_ticks, on.answer_flight_ticks },
             Slower { "the sticker's flight", off.sticker_flight_ticks, on.sticker_flight_ticks },
             Slower { "the spear's flight", off.spear_flight_ticks, on.spear_flight_ticks } }) {
        EXPECT_GT(c.off, 3) << c.what;
        EXPECT_LT(c.on, 600) << c.what << " never ended";
        EXPECT_GE(c.on, c.off * 1.7) << c.what << ": " << c.off << " ticks off, " << c.on << " on";
        EXPECT_LE(c.on, c.off * 2.4) << c.what << ": " << c.off << " ticks off, " << c.on << " on";
    }

    struct Fewer {
        char const* what;
        double off, on, at_most;
    };
    for (auto const& c : { Fewer { "pieces of the star burst", double(off.burst_most_pieces), double(on.burst_most_pieces), 0.4 },
             Fewer { "sparkles of a crayon", double(off.sparkles), double(on.sparkles), 3.0 / 7 },
             Fewer { "a sparkle's drift", off.sparkle_drift, on.sparkle_drift, 0.6 },
             Fewer { "stars of a pen's sparkle", double(off.pen_sparkle_stars), double(on.pen_sparkle_stars), 0.4 } }) {
        EXPECT_GT(c.off, 0) << c.what;
        EXPECT_GT(c.on, 0) << c.what << ": the calm mode still shows some";
        EXPECT_LE(c.on, c.off * c.at_most) << c.what << ": " << c.off << " off, " << c.on << " on";
    }

    // Nothing shakes: the wrong choice dims instead of turning, the gap stands still.
    EXPECT_GT(off.wrong_turn, 5);
    EXPECT_EQ(off.wrong_dim, 1);
    EXPECT_EQ(on.wrong_turn, 0);
    EXPECT_LT(on.wrong_dim, 0.8);
    EXPECT_GT(off.gap_frames_seen, 20);
    EXPECT_GT(off.gap_turn, 3);
    EXPECT_EQ(on.gap_frames_seen, 1);
    EXPECT_EQ(on.gap_turn, 0);
    EXPECT_EQ(off.boy_frames_seen, 30);
    EXPECT_EQ(on.boy_frames_seen, 1);
}

namespace {

// How a wrong choice of a random sum shows its mistake, five ticks after the tap: "turns" or "dims".
std::string wrong_choice_sign(Driver& d)
{
    d.run("tap button_2");
    d.run("tick");
    d.run("tap button_4");
    d.run("tick");
    d.run("tap no_2");
    d.run("tick 5");
    auto wrong = d.run("obj no_2");
    std::string sign = property(wrong, "rotation") != 0 ? "turns" : property(wrong, "alpha") < 1 ? "dims" : "still";
    d.run("tap button_back_4");
    d.run("tick");
    d.run("tap button_back");
    d.run("tick");
    return sign;
}

void set_calm(Driver& d, bool on)
{
    d.run("tap button_settings");
    d.run(on ? "tap set_calm_on" : "tap set_calm_off");
    d.run("tap set_close");
}

}

TEST(CalmMode, ChosenInTheSettingsItActsAtOnceAndOutlivesTheApp)
{
    sc::TempDir data;
    DriverOptions options;
    options.data_dir = data.path().string();
    options.gate = sc::app::GateSwitch::Off;
    {
        Driver d(options);
        d.run("tick 3");
        EXPECT_EQ(wrong_choice_sign(d), "turns");
        set_calm(d, true);
        EXPECT_EQ(d.run("store"), "ArEn=Arabic Calm=on Gate=on Sounds=on Voices=on Volume=10");
        EXPECT_EQ(wrong_choice_sign(d), "dims");
    }
    {
        Driver d(options);
        d.run("tick 3");
        EXPECT_EQ(d.run("get settings_calm"), "true");
        EXPECT_EQ(wrong_choice_sign(d), "dims");
        set_calm(d, false);
        EXPECT_EQ(wrong_choice_sign(d), "turns");
    }
    Driver d(options);
    d.run("tick 3");
    EXPECT_EQ(d.run("get settings_calm"), "false");
    EXPECT_EQ(wrong_choice_sign(d), "turns");
}
