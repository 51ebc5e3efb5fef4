// The content loader: manifest.json and the files it includes, read into a symbol library and a root timeline,
// with errors that say which file and which part of it.
#include "ContentLoader.h"
#include "Files.h"

#include <algorithm>
#include <charconv>

namespace sc {

namespace content {

// Turns the JSON of a content folder into one Content value, failing with the first error met.
// load_content drives it: file reads and parses a file, contents hands each section to its own
// method, and included files go through the same path, one level deeper. The methods share the
// loader's library, root timeline and counters, so what one file adds is there for the next.
// Scenes must be known before anything is placed on them. Symbol uses are only noted while
// reading, and the checks run once the last file is in, before take_content gives the result away.
Loader::Loader(ContentReader const& reader, std::string const& folder)
    : m_read(reader)
    , m_root(std::make_shared<TimelineDef>())
{
    m_content.library = std::make_shared<Library>();
    m_content.folder = folder;
}

// Call it once, after the checks: they read m_content, which is moved out here. The root timeline
// joins the content only now; until then the methods work on m_root.
Content Loader::take_content()
{
    m_content.root = m_root;
    return std::move(m_content);
}

// Art or text written straight into a placement becomes a symbol of its own, so a placement refers
// to a symbol by name in every case. The counter runs on through the whole load, giving "__art1",
// "__art2" and so on, so two files cannot produce the same generated name. The caller has made
// sure that 'shape' or 'text' is there; 'shape' wins if both are.
Result<std::string> Loader::anonymous_symbol(json const& j, std::string const& where)
{
    SymbolDef def;
    def.name = "__art" + std::to_string(++m_anon_counter);
    def.source = where;
    if (j.contains("shape")) {
        def.kind = SymbolDef::Kind::Shape;
        def.art = TRY(art_list(j["shape"], where));
    } else {
        def.kind = SymbolDef::Kind::Text;
        def.text = TRY(text_def(j["text"], where));
    }
    auto name = def.name;
    m_content.library->add_symbol(std::move(def));
    return name;
}

// Frames are read as the file counts them, from 1 within the clip or scene, and offset turns them
// into frames of the timeline. With an offset of 10, "from": 3 and "to": 5 become 13 to 15. The
// defaults apply to whatever the placement leaves out, and depth is the place in the drawing order
// it gets unless it names one.
Result<Placement> Loader::placement(json const& j, std::string const& where, int offset, int default_first, int default_last, int depth, LoneFrom lone_from)
{
    if (!j.is_object())
        return fail(where, "a placement must be an object");
    Placement p;
    p.name = TRY(str(j, "name", where));
    std::string w = where + (p.name.empty() ? "" : " object '" + p.name + "'");
    if (j.contains("symbol")) {
        p.symbol = TRY(str(j, "symbol", w));
    } else if (j.contains("shape") || j.contains("text")) {
        p.symbol = TRY(anonymous_symbol(j, w));
    } else {
        return fail(w, "a placement needs 'symbol', 'shape' or 'text'");
    }
    int first = j.contains("from") ? TRY(frame_number(j["from"], w, "from")) : default_first;
    // A lone "from": 4 on the root gives frames 4 to 4, while in a clip of 20 frames it gives 4 to
    // 20. With neither key, both kinds span the defaults.
    int last = j.contains("to") ? TRY(frame_number(j["to"], w, "to")) : (j.contains("from") && lone_from == LoneFrom::OneFrame ? first : default_last);
    if (first < 1 || last < first)
        return fail(w, "frames " + std::to_string(first) + " to " + std::to_string(last) + " are not a span");
    // Only a symbol named by the file needs the later check, since an anonymous one was added to
    // the library just above. The frame in the message is the file's own number, taken before the
    // offset.
    if (j.contains("symbol"))
        m_references.push_back({ w + " frame " + std::to_string(first), p.symbol });
    p.first = first + offset;
    p.last = last + offset;
    p.depth = j.contains("depth") ? TRY(integer(j["depth"], w, "depth")) : depth;
    p.props = TRY(props(j, w));
    p.mouse_enabled = TRY(opt_flag(j, "mouse", w));
    p.button_mode = TRY(opt_flag(j, "button", w));
    p.cache_as_bitmap = TRY(opt_flag(j, "cache", w));
    if (j.contains("tween"))
        TRY(tween(p, j["tween"], w, first, last, offset));
    return p;
}

// Keyframes are checked against first and last while all three still count from 1 in the file's
// terms; only then is the offset added. For an object on frames 1 to 5 with an offset of 10,
// keyframe 3 passes and is stored as 13, whereas keyframe 6 is refused.
ErrorOr Loader::tween(Placement& p, json const& j, std::string const& w, int first, int last, int offset)
{
    if (!j.is_array())
        return fail(w, "'tween' must be a list of keyframes");
    for (auto const& k : j) {
        Keyframe kf;
        // A missing "frame" reads as null, which the number check refuses with a proper message. A
        // keyframe that is no object makes value() throw, and file() turns that into an error
        // naming the file.
        kf.frame = TRY(frame_number(k.value("frame", json()), w, "frame"));
        std::string kw = w + " keyframe " + std::to_string(kf.frame);
        if (kf.frame < first || kf.frame > last)
            return fail(kw, "keyframe outside the object's frames");
        kf.frame += offset;
        kf.props = TRY(props(k, kw));
        auto e = TRY(str(k, "ease", kw, "linear"));
        // An ease of any other name counts as linear.
        kf.ease = e == "in" ? Ease::In : e == "out" ? Ease::Out : e == "inout" ? Ease::InOut : Ease::Linear;
        p.tween.push_back(kf);
    }
    // The file may list keyframes in any order; the timeline gets them by rising frame.
    std::sort(p.tween.begin(), p.tween.end(), [](auto const& a, auto const& b) { return a.frame < b.frame; });
    return Empty {};
}

// With a scene, labels must fall inside it and offset shifts them to root frames; a clip passes no
// scene and an offset of 0, and clip_symbol then lets the labels stretch the clip. The map is
// keyed by frame, so a frame carries one label at most: emplace leaves the earlier one in place
// and the error quotes it.
ErrorOr Loader::labels_into(TimelineDef& t, json const& j, std::string const& where, int offset, Scene const* scene)
{
    if (!j.is_object())
        return fail(where, "'labels' must map label names to frames");
    for (auto const& [label, frame_json] : j.items()) {
        int f = TRY(frame_number(frame_json, where + " label '" + label + "'", "frame"));
        if (scene && (f < 1 || f > scene->frame_count))
            return fail(where + " label '" + label + "'", "frame " + std::to_string(f) + " is outside the scene");
        if (t.label_frame(label, scene))
            return fail(where + " label '" + label + "'", "defined twice");
        auto [it, fresh] = t.labels.emplace(f + offset, label);
        if (!fresh)
            return fail(where + " label '" + label + "'", "frame " + std::to_string(f) + " already carries '" + it->second + "'");
    }
    return Empty {};
}

// Raises max_frame to the highest frame that has a text, so the caller can size the clip or refuse
// it.
ErrorOr Loader::clip_texts(TimelineDef& t, json const& tx, std::string const& where, int& max_frame)
{
    t.text_child = TRY(str(tx, "child", where));
    if (!tx.contains("frames") || !tx["frames"].is_object())
        return fail(where, "'texts' needs 'frames': {frame: text}");
    for (auto const& [f, text] : tx["frames"].items()) {
        int frame = 0;
        // JSON keys are texts, so the frame number has to be parsed. The whole key must be used
        // up: "12" is frame 12, but "12a", an empty key or a number too large for an int is
        // refused.
        auto [end, error] = std::from_chars(f.data(), f.data() + f.size(), frame);
        if (error != std::errc() || end != f.data() + f.size() || frame < 1 || frame > max_frames || !text.is_string())
            return fail(where, "bad text frame '" + f + "'");
        t.frame_texts[frame] = text.get<std::string>();
        TRY(check_text_size(t.frame_texts[frame], where + " text frame " + f));
        max_frame = std::max(max_frame, frame);
    }
    return Empty {};
}

// Works out a clip's length from what it uses. Without "frames", a clip with a child up to frame
// 12 and a stop on frame 20 gets 20 frames; with "frames": 15 the same clip is refused. The clip
// enters the library last, once all of it has been read, and the symbols it places may still be
// undefined then.
ErrorOr Loader::clip_symbol(std::string const& name, json const& j, std::string const& where)
{
    auto t = std::make_shared<TimelineDef>();
    // Zero stands for "not given", which no file can write itself, as frame_number refuses
    // anything below 1.
    int frames = j.contains("frames") ? TRY(frame_number(j["frames"], where, "frames")) : 0;
    int depth = 0;
    if (j.contains("art")) {
        json art_placement = { { "shape", j["art"] } };
        // The art is placed as a first child, written as a placement with a 'shape', so it takes
        // depth 0 and the listed children start at 1. Without art they start at 0.
        t->placements.push_back(TRY(placement(art_placement, where + " art", 0, 1, std::max(frames, 1), depth++, LoneFrom::ToTheEnd)));
    }
    if (j.contains("children")) {
        if (!j["children"].is_array())
            return fail(where, "'children' must be a list");
        // A child without "to" ends at the declared length, or at frame 1 when the clip declares
        // none. A child with a lone "from": 5 therefore needs the clip to give "frames".
        for (auto const& c : j["children"])
            t->placements.push_back(TRY(placement(c, where, 0, 1, std::max(frames, 1), depth++, LoneFrom::ToTheEnd)));
    }
    t->action_frames = TRY(frame_set(j, "actions", where));
    t->stop_frames = TRY(frame_set(j, "stops", where));
    t->remove_frames = TRY(frame_set(j, "removes", where));
    int max_frame = std::max(frames, 1);
    for (auto const& p : t->placements)
        max_frame = std::max(max_frame, p.last);
    // The sets are sorted, so the last element is the highest frame; an empty set has none and
    // must be skipped.
    for (auto* s : { &t->action_frames, &t->stop_frames, &t->remove_frames })
        if (!s->empty())
            max_frame = std::max(max_frame, *s->rbegin());
    if (j.contains("labels")) {
        TRY(labels_into(*t, j["labels"], where, 0, nullptr));
        for (auto const& [f, l] : t->labels)
            max_frame = std::max(max_frame, f);
    }
    if (j.contains("texts"))
        TRY(clip_texts(*t, j["texts"], where, max_frame));
    if (frames && max_frame > frames)
        return fail(where, "uses frame " + std::to_string(max_frame) + " beyond its " + std::to_string(frames) + " frames");
    t->frame_count = max_frame;
    SymbolDef def;
    def.name = name;
    def.kind = SymbolDef::Kind::Clip;
    def.timeline = t;
    def.source = where;
    m_content.library->add_symbol(std::move(def));
    return Empty {};
}

// A definition with neither 'shape' nor 'text' is a clip, so an empty object gives an empty clip
// of one frame. Names are shared by all files of the load: a second definition is an error
// wherever it stands.
ErrorOr Loader::symbols(json const& j, std::string const& file)
{
    if (!j.is_object())
        return fail(file, "'symbols' must map names to definitions");
    for (auto const& [name, def] : j.items()) {
        std::string where = file + " symbol '" + name + "'";
        if (m_content.library->symbol(name))
            return fail(where, "defined twice");
        if (!def.is_object())
            return fail(where, "a symbol must be an object");
        if (def.contains("shape")) {
            SymbolDef s;
            s.name = name;
            s.kind = SymbolDef::Kind::Shape;
            s.art = TRY(art_list(def["shape"], where));
            s.source = where;
            m_content.library->add_symbol(std::move(s));
        } else if (def.contains("text")) {
            SymbolDef s;
            s.name = name;
            s.kind = SymbolDef::Kind::Text;
            s.text = TRY(text_def(def["text"], where));
            s.source = where;
            m_content.library->add_symbol(std::move(s));
        } else {
            TRY(clip_symbol(name, def, where));
        }
    }
    return Empty {};
}

// Adds labels, actions and stops to scenes that exist already; it never creates one. The main
// file's own scenes come through here too, so both are held to the same rules.
ErrorOr Loader::scene_additions(json const& j, std::string const& file)
{
    for (auto const& [name, add] : j.items()) {
        std::string where = file + " scene '" + name + "'";
        auto const* scene = m_root->scene_named(name);
        if (!scene)
            return fail(where, "no such scene");
        Scene s = *scene;
        if (add.contains("labels"))
            TRY(labels_into(*m_root, add["labels"], where, s.first_frame - 1, &s));
        for (auto const& [key, target] : { std::pair { "actions", &m_root->action_frames }, { "stops", &m_root->stop_frames } }) {
            for (int f : TRY(frame_set(add, key, where))) {
                if (f < 1 || f > s.frame_count)
                    return fail(where, std::string(key) + " frame " + std::to_string(f) + " is outside the scene");
                // Frame 3 of a scene whose first frame is 11 becomes root frame 13. Being sets,
                // the targets take the same frame from two files without complaint.
                target->insert(f + s.first_frame - 1);
            }
        }
    }
    return Empty {};
}

// Only scenes known by now can be named, which is why the main file reads its scenes before any
// placements. A placement that gives no frames spans its whole scene.
ErrorOr Loader::root_placements(json const& j, std::string const& file)
{
    if (!j.is_array())
        return fail(file, "'placements' must be a list");
    for (auto const& p : j) {
        auto scene_name = TRY(str(p, "scene", file));
        auto const* scene = m_root->scene_named(scene_name);
        std::string where = file + " scene '" + scene_name + "'";
        if (!scene)
            return fail(where, "no such scene");
        // The depth counter is shared by all files and moves on even when a placement names its
        // own depth, so by default later placements get higher depths, in reading order.
        auto placed = TRY(placement(p, where, scene->first_frame - 1, 1, scene->frame_count, m_root_depth++, LoneFrom::OneFrame));
        // An object must not run on into the next scene. In a scene of 10 frames starting at 11,
        // "to": 12 becomes 22, past the scene's end at 20, and the message turns it back into 12.
        if (placed.last > scene->last_frame())
            return fail(where + " object '" + placed.name + "'", "frame " + std::to_string(placed.last - scene->first_frame + 1) + " is beyond the scene's " + std::to_string(scene->frame_count) + " frames");
        // These two lists run in step: check_references looks up the file of placement i at index
        // i, so add to both or to neither.
        m_root->placements.push_back(std::move(placed));
        m_root_placement_files.push_back(file);
    }
    return Empty {};
}

// A missing "file" reads as an empty name and a missing "duration" as null, and both are refused,
// so neither can be left out. The files themselves are not opened here.
ErrorOr Loader::sounds(json const& j, std::string const& file)
{
    for (auto const& [name, s] : j.items()) {
        std::string where = file + " sound '" + name + "'";
        if (!s.is_object())
            return fail(where, "a sound is {\"file\": name, \"duration\": seconds}");
        SoundDef d;
        d.name = name;
        d.file = TRY(str(s, "file", where));
        d.duration = TRY(ranged(s.value("duration", json()), where, "duration", 0, max_sound_seconds));
        if (!is_inner_file_name(d.file))
            return fail(where, "the file must be a name inside the content folder");
        if (s.contains("languages")) {
            auto const& languages = s["languages"];
            if (!languages.is_object())
                return fail(where, "'languages' maps languages to files");
            for (auto const& [language, file_of_language] : languages.items()) {
                if (!file_of_language.is_string() || language.empty() || language.find('@') != std::string::npos)
                    return fail(where, "'languages' maps languages to files");
                auto name_of_file = file_of_language.get<std::string>();
                if (!is_inner_file_name(name_of_file))
                    return fail(where, "the file must be a name inside the content folder");
                d.languages[language] = name_of_file;
            }
        }
        // A sound read later under the same name replaces the earlier one as a whole, its language
        // files included.
        m_content.library->sounds()[name] = d;
    }
    return Empty {};
}

// A row that is not a list counts as a row of one cell: [1, 2, [3, 4]] gives three rows, of one,
// one and two cells. Rows need not be of equal length.
ErrorOr Loader::tables(json const& j, std::string const& file)
{
    if (!j.is_object())
        return fail(file, "'tables' must map table names to lists");
    for (auto const& [name, list] : j.items()) {
        std::string where = file + " table '" + name + "'";
        if (!list.is_array())
            return fail(where, "a table is a list of rows");
        if (m_content.tables.contains(name))
            return fail(where, "defined twice");
        DataTable table;
        for (auto const& row : list) {
            std::vector<Value> cells;
            if (row.is_array()) {
                for (auto const& v : row)
                    cells.push_back(TRY(table_cell(v, where)));
            } else {
                cells.push_back(TRY(table_cell(row, where)));
            }
            table.rows.push_back(std::move(cells));
        }
        m_content.tables[name] = std::move(table);
    }
    return Empty {};
}

// "messages": the catalogue files, each {"language", "direction": "ltr"|"rtl", "messages": {key: text}}.
ErrorOr Loader::catalogues(json const& list, std::string const& file)
{
    if (!list.is_array())
        return fail(file, "'messages' must list the catalogue files");
    for (auto const& entry : list) {
        if (!entry.is_string())
            return fail(file, "'messages' must list file names");
        auto name = entry.get<std::string>();
        if (!is_inner_file_name(name))
            return fail(name, "catalogue files must lie inside the content folder");
        // Catalogues go through the same record of files read as includes do, so one file cannot
        // serve as both or be listed twice.
        json j = TRY(read_once(name));
        // Text that is not valid JSON is caught here as well, since a discarded value is no
        // object.
        if (!j.is_object())
            return fail(name, "a catalogue is a JSON object");
        MessageCatalogue catalogue;
        catalogue.language = TRY(str(j, "language", name));
        if (catalogue.language.empty() || m_content.library->catalogues().contains(catalogue.language))
            return fail(name, "a catalogue needs a 'language' of its own");
        auto direction = TRY(str(j, "direction", name, "ltr"));
        if (direction != "ltr" && direction != "rtl")
            return fail(name, "'direction' is \"ltr\" or \"rtl\"");
        catalogue.direction = direction == "rtl" ? TextDirection::RightToLeft : TextDirection::LeftToRight;
        if (!j.contains("messages") || !j["messages"].is_object())
            return fail(name, "'messages' must map keys to texts");
        for (auto const& [key, value] : j["messages"].items()) {
            if (!value.is_string())
                return fail(name, "message '" + key + "' must be a text");
            catalogue.messages[key] = value.get<std::string>();
            TRY(check_text_size(catalogue.messages[key], name + " message '" + key + "'"));
        }
        // Must come before the catalogue is moved into the library, as its language may be gone
        // afterwards. check_messages uses this map to name the file at fault.
        m_catalogue_files[catalogue.language] = name;
        m_content.library->add_catalogue(std::move(catalogue));
    }
    return Empty {};
}

// A file of the content parsed as JSON (discarded when it is not); each file is read once only.
Result<json> Loader::read_once(std::string const& name)
{
    // The name is recorded before the file is read, so a file that includes itself, directly or
    // through others, is stopped here as a repeat.
    if (!m_loaded_files.insert(name).second)
        return fail(name, "included twice");
    auto text = m_read(name);
    if (text.is_error())
        return fail(name, text.error());
    // Values are copied and walked by recursion: nesting deeper than any content needs is refused before it is
    // parsed.
    if (json_depth(text.value(), max_json_depth) > max_json_depth)
        return fail(name, "nested more than " + std::to_string(max_json_depth) + " deep");
    // The last argument turns exceptions off: bad JSON comes back as a discarded value, which each
    // caller has to test for.
    return json::parse(text.value(), nullptr, false);
}

// The main file is at depth 0 and each include adds one. An exception is caught at the innermost
// file being read, so the error names that file and not the one that included it.
ErrorOr Loader::file(std::string const& name, bool is_main, int depth)
{
    if (!is_inner_file_name(name))
        return fail(name, "included files must lie inside the content folder");
    if (depth > max_include_depth)
        return fail(name, "included " + std::to_string(depth) + " files deep, more than the " + std::to_string(max_include_depth) + " allowed");
    json j = TRY(read_once(name));
    if (j.is_discarded())
        return fail(name, "not valid JSON");
    if (!j.is_object())
        return fail(name, "must hold a JSON object");
    // The readers look before they take a value; should a value of the wrong type still slip past them, the JSON
    // library's own error names the file as well.
    try {
        return contents(name, j, is_main, depth);
    } catch (json::exception const& e) {
        return fail(name, e.what());
    }
}

// The stage's size and rate, and the scenes in order with the labels, actions and stops they declare.
ErrorOr Loader::stage_and_scenes(std::string const& name, json const& j)
{
    if (j.contains("stage")) {
        auto const& s = j["stage"];
        std::string where = name + " stage";
        if (!s.is_object())
            return fail(where, "must be an object");
        m_content.stage.width = s.contains("width") ? TRY(ranged(s["width"], where, "width", 1, max_stage_side)) : 800;
        m_content.stage.height = s.contains("height") ? TRY(ranged(s["height"], where, "height", 1, max_stage_side)) : 480;
        // A fraction is cut off, so 29.97 becomes 29. The range starts at 1, so the rate cannot
        // drop to 0.
        m_content.stage.fps = s.contains("fps") ? static_cast<int>(TRY(ranged(s["fps"], where, "fps", 1, max_fps))) : 30;
        if (s.contains("background"))
            m_content.background = TRY(color(s["background"], name));
    }
    if (!j.contains("scenes") || !j["scenes"].is_array() || j["scenes"].empty())
        return fail(name, "'scenes' must list the scenes in order");
    int next = 1;
    // Scenes follow each other on the root without gaps. Two scenes of 10 and 20 frames start at 1
    // and 11, leave next at 31 and give the root 30 frames. An entry that is no object has no name
    // and fails the name check.
    for (auto const& s : j["scenes"]) {
        Scene scene;
        scene.name = TRY(str(s, "name", name));
        std::string where = name + " scene '" + scene.name + "'";
        if (scene.name.empty() || m_root->scene_named(scene.name))
            return fail(where, "scenes need distinct names");
        scene.frame_count = TRY(integer(s.value("frames", json()), where, "frames"));
        if (scene.frame_count < 1)
            return fail(where, "a scene needs one frame or more");
        // Compared with the room that is left rather than by adding up, so a huge frame count
        // cannot overflow the sum.
        if (scene.frame_count > max_frames - (next - 1))
            return fail(where, "the scenes hold more than " + std::to_string(max_frames) + " frames together");
        scene.first_frame = next;
        next += scene.frame_count;
        m_root->scenes.push_back(scene);
    }
    m_root->frame_count = next - 1;
    // A second pass collects what each scene declares, keyed by name, in the shape scene_additions
    // expects from an included file. The first pass has shown that the names are texts and
    // distinct, so none overwrites another.
    json additions = json::object();
    for (auto const& s : j["scenes"]) {
        json add = json::object();
        for (char const* key : { "labels", "actions", "stops" })
            if (s.contains(key))
                add[key] = s[key];
        additions[s["name"].get<std::string>()] = add;
    }
    return scene_additions(additions, name);
}

// The order matters. Scenes come first, as placements look them up, and includes come last, so an
// included file finds the main file's scenes and its placements come after those of the file that
// includes it.
ErrorOr Loader::contents(std::string const& name, json const& j, bool is_main, int depth)
{
    if (is_main) {
        TRY(stage_and_scenes(name, j));
    } else if (j.contains("scenes")) {
        if (!j["scenes"].is_object())
            return fail(name, "'scenes' of an included file must map scene names to labels and actions");
        TRY(scene_additions(j["scenes"], name));
    }
    if (j.contains("symbols"))
        TRY(symbols(j["symbols"], name));
    if (j.contains("sounds"))
        TRY(sounds(j["sounds"], name));
    if (j.contains("placements"))
        TRY(root_placements(j["placements"], name));
    if (j.contains("tables"))
        TRY(tables(j["tables"], name));
    if (j.contains("messages"))
        TRY(catalogues(j["messages"], name));
    if (j.contains("include")) {
        if (!j["include"].is_array())
            return fail(name, "'include' must list files");
        for (auto const& inc : j["include"]) {
            if (!inc.is_string())
                return fail(name, "'include' must list file names");
            TRY(file(inc.get<std::string>(), false, depth + 1));
        }
    }
    return Empty {};
}

}

// The work sits in a lambda so that an early return from TRY ends up here, where the folder is put
// in front of the message. The object count must follow the cycle check, which bounds its
// recursion.
Result<Content> load_content(ContentReader const& read, std::string const& folder)
{
    auto load = [&]() -> Result<Content> {
        content::Loader loader(read, folder);
        TRY(loader.file("manifest.json", true, 0));
        TRY(loader.check_references());
        TRY(loader.check_messages());
        TRY(loader.check_cycles());
        TRY(loader.check_object_counts());
        return loader.take_content();
    };
    Result<Content> loaded = Error {};
    try {
        loaded = load();
    } catch (std::exception const& e) {
        // Memory or the like running out: nothing of the content's own making.
        return Error { folder + ": " + e.what() };
    }
    if (loaded.is_error())
        return Error { folder + "/" + loaded.error() };
    return loaded;
}

// The reader refers to folder and the loader to the reader. Both references hold because the load
// is over before this call returns.
Result<Content> load_content(std::string const& folder)
{
    ContentReader reader = [&](std::string const& name) -> Result<std::string> {
        auto text = read_regular_file(std::filesystem::path(folder) / name, content::max_content_file_bytes);
        if (text.is_error())
            return Error { text.error() };
        // A file that does not exist comes back as an empty value rather than an error, so it gets
        // its own message.
        if (!text.value())
            return Error { "cannot be read: no such file" };
        return std::move(*text.value());
    };
    return load_content(reader, folder);
}

// The library goes in as a plain pointer, which takes no share in its ownership; the content holds
// that share.
std::shared_ptr<Clip> make_root(Content const& content) { return Clip::create(content.root, content.library.get()); }

}
