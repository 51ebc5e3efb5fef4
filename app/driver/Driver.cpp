// The headless driver: launches the app on deterministic services and runs driver-language lines.
#include "app/driver/Driver.h"
#include "app/driver/Fields.h"
#include "engine/Debug.h"
#include "engine/TextField.h"
#include "platform/SeededRandom.h"
#include "platform/cairo/Renderer.h"
#include "platform/desktop/CurlHttp.h"
#include "platform/desktop/FileStore.h"
#include "platform/fake/FakeAudio.h"
#include "platform/fake/FakeHttp.h"
#include "platform/fake/MemoryLog.h"
#include "platform/fake/RecordingAppControl.h"
#include "platform/fake/RecordingBrowser.h"
#include "platform/fake/SimulatedAds.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace sc::app {

namespace fs = std::filesystem;

static std::vector<std::string> split_words(std::string const& line)
{
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string w;
    while (in >> w)
        words.push_back(w);
    return words;
}

static std::string trim(std::string s)
{
    auto not_space = [](unsigned char c) { return !std::isspace(c); };
    s.erase(s.begin(), std::find_if(s.begin(), s.end(), not_space));
    s.erase(std::find_if(s.rbegin(), s.rend(), not_space).base(), s.end());
    return s;
}

static std::string join(std::vector<std::string> const& v, std::string const& sep)
{
    std::string s;
    for (size_t i = 0; i < v.size(); ++i) {
        if (i)
            s += sep;
        s += v[i];
    }
    return s;
}

static std::string bundled_promotions(std::string const& assets)
{
    std::error_code ec;
    auto folder = fs::absolute(fs::path(assets) / "promo", ec);
    return "file://" + folder.string();
}

Driver::Driver(DriverOptions options)
    : m_options(std::move(options))
{
    auto folder = find_assets_folder(m_options.assets);
    auto content = load_content(folder);
    if (content.is_error()) {
        m_launch_error = content.error();
        return;
    }
    std::map<std::string, double> durations;
    for (auto const& [name, sound] : content.value().library->sounds())
        durations[name] = sound.duration;
    m_audio = std::make_unique<FakeAudio>(durations);

    std::string data_dir = m_options.data_dir;
    if (data_dir.empty()) {
        std::string pattern = (fs::temp_directory_path() / "starcount-XXXXXX").string();
        if (char* made = mkdtemp(pattern.data())) {
            m_temp_dir = made;
            data_dir = m_temp_dir;
        }
    }
    m_store = std::make_unique<FileStore>(data_dir);
    auto http = CurlHttp::create(CurlHttpOptions { .file_urls = FileUrls::Allowed, .local_timing = LocalTiming::FixedPolls });
    if (http.is_error()) {
        m_http = std::make_unique<FakeHttp>();
    } else {
        m_http = http.release_value();
    }
    m_browser = std::make_unique<RecordingBrowser>();
    m_ads = std::make_unique<SimulatedAds>(m_options.ads ? AdsMode::Simulated : AdsMode::None,
        m_options.banner_manual ? BannerDelivery::Manual : BannerDelivery::Automatic);
    m_log = std::make_unique<MemoryLog>();
    m_random = std::make_unique<SeededRandom>(m_options.seed);
    m_app_control = std::make_unique<RecordingAppControl>();
    Settings settings;
    settings.promo_base = m_options.promo_base.empty() ? bundled_promotions(folder) : m_options.promo_base;
    Platform platform { *m_audio, *m_store, *m_http, *m_browser, *m_ads, *m_log, *m_random, *m_app_control };
    if (m_options.bare) {
        Log* log = m_log.get();
        set_debug_sink([log](std::string const& line) { log->debug(line); });
        m_bare_content = content.release_value();
        m_background = m_bare_content.background;
        m_bare_stage = std::make_unique<Stage>(m_bare_content.stage);
        m_bare_stage->set_before_tick([this] { Platform { *m_audio, *m_store, *m_http, *m_browser, *m_ads, *m_log, *m_random, *m_app_control }.poll(); });
        m_bare_root = make_root(m_bare_content);
        m_bare_root->set_name("root");
        m_bare_stage->set_root(m_bare_root);
        m_stage = m_bare_stage.get();
        m_root = m_bare_root.get();
    } else {
        m_background = content.value().background;
        m_host = Host::launch(content.release_value(), platform, settings);
        m_stage = &m_host->stage();
        m_root = &m_host->root();
    }
    collect_log();
}

Driver::~Driver()
{
    m_host.reset();
    m_bare_stage.reset();
    m_bare_root.reset();
    if (m_options.bare)
        set_debug_sink(nullptr);
    if (!m_temp_dir.empty()) {
        std::error_code ec;
        fs::remove_all(m_temp_dir, ec);
    }
}

void Driver::collect_log()
{
    for (auto& line : m_log->take_lines()) {
        if (line.rfind("content: ", 0) == 0)
            m_defects.push_back(line);
        m_pending_log.push_back(std::move(line));
    }
}

static DisplayObject* find_named(Container& c, std::string const& name)
{
    for (auto const& child : c.children())
        if (child->name() == name)
            return child.get();
    for (auto const& child : c.children())
        if (child->class_name() == name)
            return child.get();
    return nullptr;
}

static DisplayObject* find_descendant(Container& c, std::string const& name, bool by_class)
{
    for (auto const& child : c.children()) {
        if (by_class ? child->class_name() == name : child->name() == name)
            return child.get();
        if (child->kind() == ObjectKind::Clip || child->kind() == ObjectKind::Container)
            if (auto* found = find_descendant(static_cast<Container&>(*child), name, by_class))
                return found;
    }
    return nullptr;
}

static void newest_added(Container& c, std::string const& cls, DisplayObject*& best)
{
    for (auto const& child : c.children()) {
        if (child->added_by_code() && child->class_name() == cls && (!best || child->serial() > best->serial()))
            best = child.get();
        if (child->kind() == ObjectKind::Clip || child->kind() == ObjectKind::Container)
            newest_added(static_cast<Container&>(*child), cls, best);
    }
}

DisplayObject* Driver::resolve(std::string const& target, std::string& why)
{
    auto& root = *m_root;
    std::vector<std::string> steps;
    std::string part;
    std::istringstream in(target);
    while (std::getline(in, part, '/'))
        steps.push_back(part);
    if (steps.empty() || steps[0].empty()) {
        why = "empty target";
        return nullptr;
    }
    auto step_into = [&](DisplayObject* at, std::string const& name) -> DisplayObject* {
        if (!at || (at->kind() != ObjectKind::Clip && at->kind() != ObjectKind::Container))
            return nullptr;
        auto& c = static_cast<Container&>(*at);
        if (name.size() > 1 && name[0] == '#') {
            int n = std::atoi(name.c_str() + 1);
            int count = static_cast<int>(c.child_count());
            if (n < 0)
                n += count;
            if (n < 0 || n >= count)
                return nullptr;
            return c.children()[n].get();
        }
        return find_named(c, name);
    };
    DisplayObject* at = nullptr;
    auto const& first = steps[0];
    if (first[0] == '$') {
        if (!m_host) {
            why = "fields are not available without the app";
            return nullptr;
        }
        at = field_object(m_host->root(), first.substr(1));
        if (!at) {
            why = "the field " + first.substr(1) + " holds no display object";
            return nullptr;
        }
    } else if (first[0] == '@') {
        newest_added(root, first.substr(1), at);
        if (at && !at->on_stage())
            at = nullptr;
        if (!at) {
            why = "no object of class " + first.substr(1) + " added by code is on screen";
            return nullptr;
        }
    } else if (first[0] == '#') {
        at = step_into(&root, first);
    } else {
        at = find_named(root, first);
        if (!at)
            at = find_descendant(root, first, false);
        if (!at)
            at = find_descendant(root, first, true);
    }
    for (size_t i = 1; at && i < steps.size(); ++i)
        at = step_into(at, steps[i]);
    if (!at)
        why = "no object at " + target;
    return at;
}

static bool is_point(std::string const& s, Point& p)
{
    auto comma = s.find(',');
    if (comma == std::string::npos)
        return false;
    try {
        size_t a = 0, b = 0;
        p.x = std::stod(s.substr(0, comma), &a);
        p.y = std::stod(s.substr(comma + 1), &b);
        return a == comma && b == s.size() - comma - 1;
    } catch (...) {
        return false;
    }
}

static bool is_within(DisplayObject const* o, DisplayObject const* ancestor)
{
    for (; o; o = o->parent())
        if (o == ancestor)
            return true;
    return false;
}

bool Driver::tap_point(std::string const& target, Point& p, std::string& why)
{
    if (is_point(target, p))
        return true;
    auto* o = resolve(target, why);
    if (!o)
        return false;
    if (!o->on_stage()) {
        why = target + " is not on screen";
        return false;
    }
    auto& stage = *m_stage;
    Rect box = o->stage_bounds();
    Rect screen = Rect::from_xywh(0, 0, stage.size().width, stage.size().height);
    box = Rect { std::max(box.min_x, screen.min_x), std::max(box.min_y, screen.min_y), std::min(box.max_x, screen.max_x), std::min(box.max_y, screen.max_y) };
    if (box.is_empty()) {
        why = target + " has nothing on screen to tap";
        return false;
    }
    // Try points from the centre outwards until one reaches the object first.
    Point centre { (box.min_x + box.max_x) / 2, (box.min_y + box.max_y) / 2 };
    std::vector<Point> candidates;
    for (int n : { 8, 24 }) {
        for (int ix = 0; ix <= n; ++ix)
            for (int iy = 0; iy <= n; ++iy)
                candidates.push_back({ box.min_x + box.width() * ix / n, box.min_y + box.height() * iy / n });
    }
    std::stable_sort(candidates.begin(), candidates.end(), [&](Point a, Point b) {
        return std::hypot(a.x - centre.x, a.y - centre.y) < std::hypot(b.x - centre.x, b.y - centre.y);
    });
    candidates.insert(candidates.begin(), centre);
    for (auto const& c : candidates) {
        if (is_within(stage.target_at(c), o)) {
            p = c;
            return true;
        }
    }
    why = target + " cannot be reached by the pointer (hidden or covered)";
    return false;
}

static std::string obj_line(DisplayObject& o)
{
    std::string frame = "-";
    if (o.kind() == ObjectKind::Clip)
        frame = std::to_string(static_cast<Clip&>(o).current_frame());
    return std::string("visible=") + (o.visible() ? "true" : "false") + " onstage=" + (o.on_stage() ? "true" : "false")
        + " x=" + format_number(o.x()) + " y=" + format_number(o.y()) + " scaleX=" + format_number(o.scale_x())
        + " scaleY=" + format_number(o.scale_y()) + " rotation=" + format_number(o.rotation()) + " alpha=" + format_number(o.alpha())
        + " frame=" + frame;
}

static TextField* first_text(DisplayObject& o)
{
    if (o.kind() == ObjectKind::Text)
        return static_cast<TextField*>(&o);
    if (o.kind() == ObjectKind::Clip || o.kind() == ObjectKind::Container)
        for (auto const& c : static_cast<Container&>(o).children())
            if (auto* t = first_text(*c))
                return t;
    return nullptr;
}

std::optional<std::string> Driver::query(std::vector<std::string> const& w, std::string& why)
{
    auto& root = *m_root;
    auto const& cmd = w[0];
    auto need = [&](size_t n) {
        if (w.size() < n + 1) {
            why = cmd + " needs " + std::to_string(n) + " word(s)";
            return false;
        }
        return true;
    };
    if (cmd == "frame") {
        auto const* scene = root.current_scene();
        auto label = root.current_label();
        return (scene ? scene->name : std::string("?")) + " " + std::to_string(root.current_local_frame()) + " " + (label.empty() ? "-" : label);
    }
    if (cmd == "playing")
        return std::string(root.is_playing() ? "true" : "false");
    if (cmd == "get") {
        if (!need(1))
            return std::nullopt;
        if (!m_host) {
            why = "fields are not available without the app";
            return std::nullopt;
        }
        auto v = read_field(m_host->root(), w[1]);
        if (!v)
            why = "no field named " + w[1];
        return v;
    }
    if (cmd == "obj" || cmd == "class" || cmd == "children" || cmd == "text" || cmd == "tint") {
        if (!need(1))
            return std::nullopt;
        auto* o = resolve(w[1], why);
        if (!o)
            return std::nullopt;
        if (cmd == "obj")
            return obj_line(*o);
        if (cmd == "class")
            return o->class_name();
        if (cmd == "children") {
            std::vector<std::string> parts;
            if (o->kind() == ObjectKind::Clip || o->kind() == ObjectKind::Container)
                for (auto const& c : static_cast<Container&>(*o).children())
                    parts.push_back((c->name().empty() ? "-" : c->name()) + ":" + c->class_name());
            return join(parts, " ");
        }
        if (cmd == "text") {
            auto* t = first_text(*o);
            if (!t) {
                why = w[1] + " holds no text";
                return std::nullopt;
            }
            auto s = t->plain_text();
            std::replace(s.begin(), s.end(), '\n', ' ');
            return s;
        }
        auto c = o->color_transform().tint_color();
        return c ? format_rgb(*c) : std::string("none");
    }
    if (cmd == "exists") {
        if (!need(1))
            return std::nullopt;
        std::string ignored;
        return std::string(resolve(w[1], ignored) ? "true" : "false");
    }
    if (cmd == "added") {
        std::vector<std::string> parts;
        for (auto const& c : root.children())
            if (c->added_by_code())
                parts.push_back(c->class_name());
        return join(parts, " ");
    }
    if (cmd == "sounds")
        return join(m_audio->take_started(), " ");
    if (cmd == "playingsounds")
        return join(m_audio->playing_names(), " ");
    if (cmd == "log") {
        collect_log();
        return join(std::exchange(m_pending_log, {}), " | ");
    }
    if (cmd == "banner")
        return m_ads->banner_state_text();
    if (cmd == "ad" && w.size() >= 2 && w[1] == "state")
        return m_ads->state_line();
    if (cmd == "store") {
        auto data = m_store->load("Rapor0");
        if (data.is_error())
            return "error: " + data.error();
        std::vector<std::string> parts;
        for (auto const& [k, v] : data.value())
            parts.push_back(k + "=" + v);
        return join(parts, " ");
    }
    if (cmd == "opened")
        return join(m_browser->take_opened(), " ");
    if (cmd == "quitted")
        return std::string(m_app_control->has_quit() ? "true" : "false");
    why = "unknown command '" + cmd + "'";
    return std::nullopt;
}

LineResult Driver::run_line(std::string const& raw)
{
    LineResult result;
    auto line = raw;
    if (auto hash = line.find('#'); hash != std::string::npos) {
        // '#' starts a comment unless it is a child index inside a target (preceded by '/' or a space and followed by a digit or '-').
        size_t pos = 0;
        while ((pos = line.find('#', pos)) != std::string::npos) {
            bool index = pos + 1 < line.size() && (std::isdigit(static_cast<unsigned char>(line[pos + 1])) || line[pos + 1] == '-')
                && pos > 0 && (line[pos - 1] == '/' || line[pos - 1] == ' ');
            if (!index) {
                line = line.substr(0, pos);
                break;
            }
            ++pos;
        }
    }
    auto w = split_words(line);
    if (w.empty())
        return result;
    auto error = [&](std::string why) {
        result.status = LineResult::Status::Error;
        result.message = std::move(why);
        return result;
    };
    if (!m_stage)
        return error("the app could not start: " + m_launch_error);
    auto& stage = *m_stage;
    auto const& cmd = w[0];
    std::string why;
    auto finish = [&]() {
        collect_log();
        if (result.status == LineResult::Status::Ok && m_defects.size() > m_defects_reported) {
            result.status = LineResult::Status::Failed;
            result.message = m_defects[m_defects_reported];
            m_defects_reported = m_defects.size();
        }
        if (result.status == LineResult::Status::Ok && m_app_control->has_quit())
            result.status = LineResult::Status::Quit;
        return result;
    };

    if (cmd == "tick") {
        int n = w.size() > 1 ? std::atoi(w[1].c_str()) : 1;
        if (n < 0)
            return error("tick needs a count of 0 or more");
        for (int i = 0; i < n && !m_app_control->has_quit(); ++i)
            stage.tick();
        return finish();
    }
    if (cmd == "tap" || cmd == "down" || cmd == "up" || cmd == "move") {
        if (w.size() < 2)
            return error(cmd + " needs a target");
        Point p;
        if (!tap_point(w[1], p, why))
            return error(why);
        if (cmd == "tap") {
            stage.pointer_down(p);
            stage.pointer_up(p);
        } else if (cmd == "down") {
            stage.pointer_down(p);
        } else if (cmd == "up") {
            stage.pointer_up(p);
        } else {
            stage.pointer_move(p);
        }
        return finish();
    }
    if (cmd == "go") {
        // go SCENE FRAME|LABEL [play]: a jump of the root playhead, as code would make it.
        if (w.size() < 3)
            return error("go needs a scene and a frame or label");
        auto const* scene = m_root->timeline().scene_named(w[1]);
        if (!scene)
            return error("no scene named " + w[1]);
        auto playback = w.size() > 3 && w[3] == "play" ? Playback::Play : Playback::Stop;
        char* end = nullptr;
        long local = std::strtol(w[2].c_str(), &end, 10);
        if (end && *end == 0) {
            if (local < 1 || local > scene->frame_count)
                return error("scene " + w[1] + " has no frame " + w[2]);
            m_root->go_to(scene->first_frame + static_cast<int>(local) - 1, playback);
        } else {
            auto frame = m_root->timeline().label_frame(w[2], scene);
            if (!frame)
                return error("scene " + w[1] + " has no label " + w[2]);
            m_root->go_to(*frame, playback);
        }
        return finish();
    }
    if (cmd == "leave") {
        stage.pointer_leave();
        return finish();
    }
    if (cmd == "key") {
        if (w.size() < 2)
            return error("key needs a key name");
        bool consumed = stage.key_press(w[1]);
        // The device's back key leaves the app unless a handler keeps it.
        if (!consumed && w[1] == "back")
            m_app_control->quit();
        return finish();
    }
    if (cmd == "set") {
        if (w.size() < 3)
            return error("set needs a field and a value");
        auto value = trim(line.substr(line.find(w[1]) + w[1].size()));
        if (!m_host)
            return error("fields are not available without the app");
        if (!write_field(m_host->root(), w[1], value, why))
            return error(why);
        return finish();
    }
    if (cmd == "screenshot") {
        if (w.size() < 2)
            return error("screenshot needs a file name");
        Renderer renderer;
        renderer.set_stage_size(stage.size().width, stage.size().height);
        auto r = renderer.write_png(*m_root, m_background, w[1], m_options.screenshot_scale);
        if (r.is_error())
            return error("screenshot failed: " + r.error());
        return finish();
    }
    if (cmd == "ad") {
        if (w.size() >= 2 && w[1] == "dismiss") {
            if (auto r = m_ads->dismiss(); r.is_error())
                return error(r.error());
            return finish();
        }
        if (w.size() >= 2 && w[1] == "deliver") {
            if (auto r = m_ads->deliver_banner(); r.is_error())
                return error(r.error());
            return finish();
        }
    }
    if (cmd == "quit") {
        result.status = LineResult::Status::Quit;
        return result;
    }
    if (cmd == "expect" || cmd == "until") {
        // QUERY = VALUE [MAX] / QUERY ~ REGEX
        size_t op = 1;
        while (op < w.size() && w[op] != "=" && w[op] != "~")
            ++op;
        if (op >= w.size() || op == 1)
            return error(cmd + " needs QUERY = VALUE");
        std::vector<std::string> q(w.begin() + 1, w.begin() + static_cast<long>(op));
        bool regex = w[op] == "~";
        auto after = line.substr(line.find(w[op], line.find(q.back()) + q.back().size()) + 1);
        int max_ticks = 300;
        if (cmd == "until" && !regex) {
            auto vw = split_words(after);
            if (vw.size() >= 2) {
                char* end = nullptr;
                long m = std::strtol(vw.back().c_str(), &end, 10);
                if (end && *end == 0) {
                    max_ticks = static_cast<int>(m);
                    after = after.substr(0, after.rfind(vw.back()));
                }
            }
        }
        auto expected = trim(after);
        auto matches = [&](std::string const& answer) {
            if (!regex)
                return trim(answer) == expected;
            try {
                return std::regex_match(trim(answer), std::regex(expected, std::regex::ECMAScript));
            } catch (std::regex_error const&) {
                return false;
            }
        };
        auto answer = query(q, why);
        if (!answer)
            return error(why);
        if (cmd == "until") {
            for (int i = 0; i < max_ticks && !matches(*answer); ++i) {
                stage.tick();
                answer = query(q, why);
                if (!answer)
                    return error(why);
            }
        }
        if (!matches(*answer)) {
            result.status = LineResult::Status::Failed;
            result.message = join(q, " ") + " is '" + trim(*answer) + "', expected " + (regex ? "to match " : "") + "'" + expected + "'";
            if (cmd == "until")
                result.message += " within " + std::to_string(max_ticks) + " ticks";
        }
        return finish();
    }
    auto answer = query(w, why);
    if (!answer)
        return error(why);
    result.output = *answer;
    result.is_query = true;
    return finish();
}

int Driver::run_script(std::istream& in, std::ostream& out)
{
    std::string line;
    int number = 0;
    if (!m_stage) {
        out << "ERROR line 0: the app could not start: " << m_launch_error << std::endl;
        return 2;
    }
    while (std::getline(in, line)) {
        ++number;
        auto r = run_line(line);
        switch (r.status) {
        case LineResult::Status::Ok:
            // A query prints one line, empty or not; actions print nothing.
            if (r.is_query)
                out << r.output << std::endl;
            break;
        case LineResult::Status::Quit:
            return 0;
        case LineResult::Status::Failed:
            out << "FAIL line " << number << ": " << r.message << std::endl;
            return 1;
        case LineResult::Status::Error:
            out << "ERROR line " << number << ": " << r.message << std::endl;
            return 2;
        }
    }
    return 0;
}

std::string Driver::run(std::string const& line)
{
    auto r = run_line(line);
    if (r.status == LineResult::Status::Failed || r.status == LineResult::Status::Error)
        throw std::runtime_error(line + ": " + r.message);
    return r.output;
}

}
