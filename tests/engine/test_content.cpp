// The content loader: the test content as read, and broken manifests whose errors say where they are.
#include "EngineFixture.h"

using namespace sc;
using namespace sc::test;

namespace {

// Loads content and compares what comes out: one test reads a folder on disk, the rest keep their
// files as strings in a map and hand them to the loader through a reader function. Broken files
// must come back as an error value whose text names the file and, where it can, the scene, symbol,
// object or frame. The tables of broken cases share a default manifest and an empty second file,
// so a case spells out just what it breaks. Other tests cover the limits on depth and size,
// default spans, and texts that follow the language in use.
TEST(Content, LoadsTheTestContent)
{
    auto loaded = load_content(content_folder());
    ASSERT_FALSE(loaded.is_error()) << loaded.error();
    auto const& content = loaded.value();
    EXPECT_EQ(content.stage.width, 400);
    EXPECT_EQ(content.stage.height, 300);
    auto const& root = *content.root;
    std::vector<std::string> scenes;
    for (auto const& s : root.scenes)
        scenes.push_back(s.name + " " + std::to_string(s.first_frame) + "-" + std::to_string(s.last_frame()));
    // Scenes lie end to end on one global count, and both ends of a range belong to it: 6 + 5 + 2
    // frames make the 13 of the root.
    EXPECT_EQ(scenes, (std::vector<std::string> { "Spans 1-6", "Play 7-11", "Tail 12-13" }));
    EXPECT_EQ(root.frame_count, 13);
    // Labels are keyed by global frame, so frame 8 here is the second frame of Play, which starts
    // at 7. A label name may come back in another scene.
    EXPECT_EQ(root.labels, (std::map<int, std::string> { { 1, "Begin" }, { 3, "Shared" }, { 7, "Top" }, { 8, "Shared" } }));
    EXPECT_EQ(root.action_frames, (std::set<int> { 1, 3, 6, 7, 9, 12, 13 }));
    EXPECT_EQ(root.stop_frames, std::set<int> { 11 });
    // "Shared" stands on frames 3 and 8, so the name alone would not settle it; passing the scene
    // picks the one within 7 to 11.
    EXPECT_EQ(root.label_frame("Shared", root.scene_named("Play")), 8);

    // Spans on the global frames, in file order; "to" defaults to "from" on the root.
    std::vector<std::string> spans;
    // Frames 1 to 6 are the scene Spans, so this keeps its objects and leaves those of the later
    // scenes out.
    for (auto const& p : root.placements)
        if (p.first <= 6)
            spans.push_back(p.name + " " + std::to_string(p.first) + "-" + std::to_string(p.last));
    // The name "e" appears twice without a clash, because its first span ends on frame 3 and its
    // second starts on 4.
    EXPECT_EQ(spans, (std::vector<std::string> { "a 1-6", "b 1-2", "c 3-4", "d 2-5", "e 1-3", "e 4-6", "f 5-5" }));

    auto const& library = *content.library;
    auto const* spinner = library.symbol("Spinner");
    ASSERT_NE(spinner, nullptr);
    EXPECT_EQ(spinner->kind, SymbolDef::Kind::Clip);
    EXPECT_EQ(spinner->timeline->frame_count, 4);
    EXPECT_EQ(spinner->timeline->label_frame("spin_c"), 3);
    ASSERT_EQ(spinner->timeline->placements.size(), 2u); // its art, then the blade
    EXPECT_EQ(spinner->timeline->placements[1].first, 2);
    EXPECT_EQ(spinner->timeline->placements[1].last, 3);
    EXPECT_EQ(library.symbol("Puff")->timeline->remove_frames, std::set<int> { 4 });
    EXPECT_EQ(library.symbol("Numeral")->timeline->frame_texts.size(), 11u);
    EXPECT_EQ(library.symbol("Ring")->art->front().fill_rule, FillRule::EvenOdd);
    EXPECT_EQ(library.symbol("Wave")->art->front().stroke->cap, LineCap::Butt);
    EXPECT_EQ(library.symbol("Stamp")->kind, SymbolDef::Kind::Text);
}

using Files = std::map<std::string, std::string>;

// Loads content from memory. The map stands in for a folder, and a name it lacks gives the same
// kind of error value that an unreadable file would. The word "broken" serves as the folder name
// and becomes the start of each message, as in "broken/gone.json: cannot be read": the reader
// supplies the reason and the loader puts the path before it.
Result<Content> load_files(Files const& files)
{
    ContentReader reader = [&](std::string const& name) -> Result<std::string> {
        auto it = files.find(name);
        if (it == files.end())
            return Error { "cannot be read" };
        return it->second;
    };
    return load_content(reader, "broken");
}

// The default manifest: Main has 3 frames and Next has 2, so Next begins on global frame 4. It
// includes extra.json, which is why that file must exist in each set that uses this manifest.
std::string const main_file = R"({"scenes": [{"name": "Main", "frames": 3}, {"name": "Next", "frames": 2}], "include": ["extra.json"]})";
// A bare key and value without braces, to be pasted inside an object. It gives a placement or
// symbol something to draw when its art is not what the case is about.
std::string const box = R"("shape": [{"rect": [0, 0, 10, 10], "fill": "#000000"}])";

// A manifest of one scene with the given stage.
Files stage(std::string const& stage) { return { { "manifest.json", R"({"stage": )" + stage + R"(, "scenes": [{"name": "Main", "frames": 1}]})" } }; }

// One way to break the content and the message it must give. The files listed here replace the
// defaults of the same name; the others are filled in by the loop that runs the cases.
struct Broken {
    char const* what;
    Files files;
    std::string error; // the whole message; a message ending in "..." need only start with what comes before
};

TEST(Content, BrokenManifestsSayWhichFileSymbolOrSceneAndFrame)
{
    // Messages count frames within the scene: "late" runs to frame 3 of Next, which has 2, and the
    // message says 3 although the global count would be 6. Numbers pass two bounds. Anything
    // beyond 10000000 is refused for its size alone, so a clip of 2147483647 frames fails there;
    // 2000000 frames pass that bound and fail the limit of 1000000 for a timeline. Scenes are also
    // added up: two of 600000 are fine one by one but make 1200000 together, and the message names
    // the second, where the sum goes over.
    std::vector<Broken> const cases {
        { "a placement past its scene's end",
            { { "extra.json", R"({"placements": [{"scene": "Next", "name": "late", )" + box + R"(, "from": 2, "to": 3}]})" } },
            "broken/extra.json scene 'Next' object 'late': frame 3 is beyond the scene's 2 frames" },
        { "a placement in a scene that does not exist",
            { { "extra.json", R"({"placements": [{"scene": "Nope", )" + box + "}]}" } },
            "broken/extra.json scene 'Nope': no such scene" },
        { "a symbol no file defines",
            { { "extra.json", R"({"placements": [{"scene": "Main", "name": "x", "symbol": "Ghost", "from": 2}]})" } },
            "broken/extra.json scene 'Main' object 'x' frame 2: uses the symbol 'Ghost', which no file defines" },
        { "a clip child using a missing symbol",
            { { "extra.json", R"({"symbols": {"Clip": {"frames": 4, "children": [{"name": "k", "symbol": "Ghost", "from": 3}]}}})" } },
            "broken/extra.json symbol 'Clip' object 'k' frame 3: uses the symbol 'Ghost', which no file defines" },
        { "a clip using frames it does not have",
            { { "extra.json", R"({"symbols": {"Clip": {"frames": 4, "stops": [6]}}})" } },
            "broken/extra.json symbol 'Clip': uses frame 6 beyond its 4 frames" },
        { "a clip child past the clip's frames",
            { { "extra.json", R"({"symbols": {"Clip": {"frames": 2, "children": [{"name": "k", )" + box + R"(, "from": 1, "to": 3}]}}})" } },
            "broken/extra.json symbol 'Clip': uses frame 3 beyond its 2 frames" },
        { "a keyframe outside the object's frames",
            { { "extra.json", R"({"placements": [{"scene": "Main", "name": "m", )" + box
                        + R"(, "from": 1, "to": 2, "tween": [{"frame": 1, "x": 0}, {"frame": 3, "x": 5}]}]})" } },
            "broken/extra.json scene 'Main' object 'm' keyframe 3: keyframe outside the object's frames" },
        { "a label outside its scene",
            { { "extra.json", R"({"scenes": {"Next": {"labels": {"Far": 4}}}})" } },
            "broken/extra.json scene 'Next' label 'Far': frame 4 is outside the scene" },
        { "a label twice in one scene",
            { { "extra.json", R"({"scenes": {"Main": {"labels": {"L": 1}}, "Next": {"labels": {"L": 1}}}})" },
                { "manifest.json", R"({"scenes": [{"name": "Main", "frames": 3, "labels": {"L": 2}}, {"name": "Next", "frames": 2}], "include": ["extra.json"]})" } },
            "broken/extra.json scene 'Main' label 'L': defined twice" },
        { "a stop frame outside its scene",
            { { "manifest.json", R"({"scenes": [{"name": "Main", "frames": 3, "stops": [4]}]})" } },
            "broken/manifest.json scene 'Main': stops frame 4 is outside the scene" },
        { "two objects of one name on one frame",
            { { "extra.json", R"({"placements": [{"scene": "Next", "name": "twin", )" + box + R"(, "from": 1, "to": 2},
                                                 {"scene": "Next", "name": "twin", )" + box + R"(, "from": 2}]})" } },
            "broken/extra.json scene 'Next' frame 2: two objects named 'twin'" },
        { "a flag that is not true or false",
            { { "extra.json", R"({"placements": [{"scene": "Main", "name": "p", )" + box + R"(, "mouse": "no"}]})" } },
            "broken/extra.json scene 'Main' object 'p': 'mouse' must be true or false" },
        { "a number that is text",
            { { "extra.json", R"({"placements": [{"scene": "Main", "name": "p", )" + box + R"(, "x": "10"}]})" } },
            "broken/extra.json scene 'Main' object 'p': 'x' must be a number" },
        { "bad path data",
            { { "extra.json", R"({"symbols": {"Art": {"shape": [{"rect": [0, 0, 1, 1]}, {"path": "M0 0 L"}]}}})" } },
            "broken/extra.json symbol 'Art' art item 1: bad path: ..." },
        { "a bad colour",
            { { "extra.json", R"({"symbols": {"Art": {"shape": [{"circle": [0, 0, 5], "fill": "red"}]}}})" } },
            "broken/extra.json symbol 'Art' art item 0: bad colour 'red'" },
        { "a symbol defined twice",
            { { "extra.json", R"({"symbols": {"Box": {)" + box + R"(}}, "include": ["more.json"]})" },
                { "more.json", R"({"symbols": {"Box": {)" + box + "}}}" } },
            "broken/more.json symbol 'Box': defined twice" },
        { "a scene of no frames",
            { { "manifest.json", R"({"scenes": [{"name": "Main", "frames": 0}]})" } },
            "broken/manifest.json scene 'Main': a scene needs one frame or more" },
        { "a fraction of a frame",
            { { "manifest.json", R"({"scenes": [{"name": "Main", "frames": 2.5}]})" } },
            "broken/manifest.json scene 'Main': 'frames' must be a whole number" },
        { "no scenes", { { "manifest.json", R"({"include": []})" } },
            "broken/manifest.json: 'scenes' must list the scenes in order" },
        { "not JSON", { { "extra.json", "{ \"placements\": [" } }, "broken/extra.json: not valid JSON" },
        { "a file that cannot be read", { { "extra.json", R"({"include": ["gone.json"]})" } },
            "broken/gone.json: cannot be read" },
        { "a file included twice", { { "extra.json", R"({"include": ["extra.json"]})" } },
            "broken/extra.json: included twice" },
        { "a file outside the folder", { { "extra.json", R"({"include": ["../secret.json"]})" } },
            "broken/../secret.json: included files must lie inside the content folder" },
        { "a sound outside the folder",
            { { "extra.json", R"({"sounds": {"pop": {"file": "../pop.ogg", "duration": 1}}})" } },
            "broken/extra.json sound 'pop': the file must be a name inside the content folder" },
        { "a sound that is not a record",
            { { "extra.json", R"({"sounds": {"pop": "pop.ogg"}})" } },
            R"(broken/extra.json sound 'pop': a sound is {"file": name, "duration": seconds})" },
        { "a sound's recording in another language outside the folder",
            { { "extra.json", R"({"sounds": {"pop": {"file": "pop.ogg", "duration": 1, "languages": {"en": "/pop.ogg"}}}})" } },
            "broken/extra.json sound 'pop': the file must be a name inside the content folder" },
        { "a sound's languages that are not a map of files",
            { { "extra.json", R"({"sounds": {"pop": {"file": "pop.ogg", "duration": 1, "languages": ["en"]}}})" } },
            "broken/extra.json sound 'pop': 'languages' maps languages to files" },
        { "a symbol that contains itself",
            { { "extra.json", R"({"symbols": {"Loop": {"children": [{"symbol": "Loop"}]}}})" } },
            "broken/extra.json symbol 'Loop': contains itself ('Loop' -> 'Loop')" },
        { "symbols that contain each other",
            { { "extra.json", R"({"symbols": {"A": {"children": [{"symbol": "B"}]}, "B": {"children": [{"symbol": "C"}]},
                                              "C": {"children": [{"symbol": "A"}]}}})" } },
            "broken/extra.json symbol 'A': contains itself ('A' -> 'B' -> 'C' -> 'A')" },
        { "a stage of no width",
            stage(R"({"width": 0})"),
            "broken/manifest.json stage: 'width' is 0, outside 1 to 16384" },
        { "a stage of negative height",
            stage(R"({"height": -5})"),
            "broken/manifest.json stage: 'height' is -5, outside 1 to 16384" },
        { "a stage far too large",
            stage(R"({"width": 1e308})"),
            "broken/manifest.json stage: 'width' is 1e+308, beyond the 10000000 a number may be" },
        { "an fps of 0",
            stage(R"({"fps": 0})"),
            "broken/manifest.json stage: 'fps' is 0, outside 1 to 240" },
        { "an fps of 1e30",
            stage(R"({"fps": 1e30})"),
            "broken/manifest.json stage: 'fps' is 1e+30, beyond the 10000000 a number may be" },
        { "scenes whose frames add past what a frame number holds",
            { { "manifest.json", R"({"scenes": [{"name": "A", "frames": 2000000000}, {"name": "B", "frames": 2000000000}]})" } },
            "broken/manifest.json scene 'A': 'frames' is 2000000000, beyond the 10000000 a number may be" },
        { "scenes whose frames add up past the limit",
            { { "manifest.json", R"({"scenes": [{"name": "A", "frames": 600000}, {"name": "B", "frames": 600000}]})" } },
            "broken/manifest.json scene 'B': the scenes hold more than 1000000 frames together" },
        { "a clip of too many frames",
            { { "extra.json", R"({"symbols": {"Clip": {"frames": 2147483647}}})" } },
            "broken/extra.json symbol 'Clip': 'frames' is 2147483647, beyond the 10000000 a number may be" },
        { "a clip of more frames than a timeline may have",
            { { "extra.json", R"({"symbols": {"Clip": {"frames": 2000000}}})" } },
            "broken/extra.json symbol 'Clip': 'frames' is 2000000, outside frames 1 to 1000000" },
        { "a placement at 1e308",
            { { "extra.json", R"({"placements": [{"scene": "Main", "name": "p", )" + box + R"(, "x": 1e308}]})" } },
            "broken/extra.json scene 'Main' object 'p': 'x' is 1e+308, beyond the 10000000 a number may be" },
        { "a placement to a frame past INT_MAX",
            { { "extra.json", R"({"placements": [{"scene": "Next", "name": "p", )" + box + R"(, "from": 1, "to": 2147483647}]})" } },
            "broken/extra.json scene 'Next' object 'p': 'to' is 2147483647, beyond the 10000000 a number may be" },
        { "a sound of 1e300 seconds",
            { { "extra.json", R"({"sounds": {"pop": {"file": "pop.ogg", "duration": 1e300}}})" } },
            "broken/extra.json sound 'pop': 'duration' is 1e+300, beyond the 10000000 a number may be" },
        { "a sound of negative duration",
            { { "extra.json", R"({"sounds": {"pop": {"file": "pop.ogg", "duration": -1}}})" } },
            "broken/extra.json sound 'pop': 'duration' is -1, outside 0 to 3600" },
        { "a clip label at frame 0",
            { { "extra.json", R"({"symbols": {"Clip": {"frames": 2, "labels": {"zero": 0}}}})" } },
            "broken/extra.json symbol 'Clip' label 'zero': 'frame' is 0, outside frames 1 to 1000000" },
        { "a scene label at frame 0",
            { { "extra.json", R"({"scenes": {"Main": {"labels": {"zero": 0}}}})" } },
            "broken/extra.json scene 'Main' label 'zero': 'frame' is 0, outside frames 1 to 1000000" },
        { "a clip stop at frame 0",
            { { "extra.json", R"({"symbols": {"Clip": {"frames": 2, "stops": [0]}}})" } },
            "broken/extra.json symbol 'Clip': 'stops' is 0, outside frames 1 to 1000000" },
        { "a text frame too large to be a number",
            { { "extra.json", R"({"symbols": {"Clip": {"texts": {"child": "t", "frames": {"99999999999999999999": "x"}}}}})" } },
            "broken/extra.json symbol 'Clip': bad text frame '99999999999999999999'" },
        { "a text naming a message that one catalogue lacks",
            { { "extra.json", R"({"messages": ["ar.json", "en.json"], "symbols": {"Hi": {"text": {"key": "hello"}}}})" },
                { "ar.json", R"({"language": "ar", "direction": "rtl", "messages": {"hello": "مرحبا"}})" },
                { "en.json", R"({"language": "en", "messages": {}})" } },
            "broken/extra.json symbol 'Hi': names the message 'hello', which en.json lacks" },
        { "a text naming a message with no catalogue at all",
            { { "extra.json", R"({"symbols": {"Hi": {"text": {"key": "hello"}}}})" } },
            "broken/extra.json symbol 'Hi': names the message 'hello', but the content has no catalogue" },
        { "a text with both a key and a text",
            { { "extra.json", R"({"symbols": {"Hi": {"text": {"key": "hello", "text": "Hello"}}}})" } },
            "broken/extra.json symbol 'Hi': a text names a message 'key' or holds a 'text', not both" },
        { "two catalogues of one language",
            { { "extra.json", R"({"messages": ["a.json", "b.json"]})" },
                { "a.json", R"({"language": "en", "messages": {}})" }, { "b.json", R"({"language": "en", "messages": {}})" } },
            "broken/b.json: a catalogue needs a 'language' of its own" },
        { "an unknown direction",
            { { "extra.json", R"({"messages": ["a.json"]})" }, { "a.json", R"({"language": "en", "direction": "up", "messages": {}})" } },
            "broken/a.json: 'direction' is \"ltr\" or \"rtl\"" },
        { "a literal text of an unknown direction",
            { { "extra.json", R"({"symbols": {"Hi": {"text": {"text": "Hi", "direction": "auto"}}}})" } },
            "broken/extra.json symbol 'Hi': 'direction' is \"ltr\" or \"rtl\"" },
        { "a keyed text with a direction of its own",
            { { "extra.json", R"({"symbols": {"Hi": {"text": {"key": "hello", "direction": "rtl"}}}})" } },
            "broken/extra.json symbol 'Hi': a keyed text takes its catalogue's direction" },
        { "a catalogue missing a message another one has",
            { { "extra.json", R"({"messages": ["ar.json", "en.json"]})" },
                { "ar.json", R"({"language": "ar", "messages": {"yes": "نعم", "no": "لا"}})" },
                { "en.json", R"({"language": "en", "messages": {"yes": "Yes"}})" } },
            "broken/en.json: lacks the message 'no' that ar.json has" },
        { "a value of an unexpected kind, caught by no check of its own",
            { { "extra.json", R"({"placements": [{"scene": "Main", )" + box + R"(, "tween": [5]}]})" } },
            "broken/extra.json: ..." },
    };
    for (auto const& c : cases) {
        // Works on a copy because the table is const and the defaults still have to be added.
        Files files = c.files;
        // On a map, emplace leaves an existing key alone. A case that brings its own manifest.json
        // or extra.json therefore keeps it, and just the missing ones are filled in; assigning
        // with [] would overwrite the broken file and the case would test nothing.
        files.emplace("manifest.json", main_file);
        files.emplace("extra.json", "{}");
        auto loaded = load_files(files);
        // Stops the test if a case loads after all, since the comparison below needs an error to
        // read.
        ASSERT_TRUE(loaded.is_error()) << c.what;
        // Three characters are cut off, so "broken/extra.json: ..." asks for a message starting
        // with "broken/extra.json: ". This is for cases where the rest of the wording comes from
        // somewhere the test does not want to pin down.
        if (c.error.ends_with("..."))
            EXPECT_TRUE(loaded.error().starts_with(c.error.substr(0, c.error.size() - 3))) << c.what << ": " << loaded.error();
        else
            EXPECT_EQ(loaded.error(), c.error) << c.what;
    }
}

TEST(Content, DeepIncludesAndNestingAreRefusedBeforeTheyCanExhaustTheStack)
{
    // Each file includes the next, f1 to f10000. The manifest's own include is the first level, so
    // f16 is the last one allowed and f17 is refused. No file repeats, so the check for files
    // included twice cannot be what ends the chain.
    Files files { { "manifest.json", R"({"scenes": [{"name": "Main", "frames": 1}], "include": ["f1.json"]})" } };
    for (int i = 1; i <= 10000; ++i)
        files["f" + std::to_string(i) + ".json"] = R"({"include": ["f)" + std::to_string(i + 1) + R"(.json"]})";
    auto loaded = load_files(files);
    ASSERT_TRUE(loaded.is_error());
    EXPECT_EQ(loaded.error(), "broken/f17.json: included 17 files deep, more than the 16 allowed");

    // A chain of distinct clips, each placing the next, would be built by as deep a recursion.
    std::string symbols;
    // Builds C0 to C4999, each holding the next as its child. C5000, added empty below, closes the
    // chain, so no symbol is missing and none contains itself: the depth is the one thing left to
    // refuse.
    for (int i = 0; i < 5000; ++i)
        symbols += (i ? ", " : "") + std::string(R"("C)") + std::to_string(i) + R"(": {"children": [{"symbol": "C)" + std::to_string(i + 1) + R"("}]})";
    files = { { "manifest.json", R"({"scenes": [{"name": "Main", "frames": 1}], "symbols": {)" + symbols + R"(, "C5000": {}}})" } };
    loaded = load_files(files);
    ASSERT_TRUE(loaded.is_error());
    // Compares the end of the message and leaves open which clip of the chain it names.
    EXPECT_THAT(loaded.error(), testing::EndsWith(": clips nested more than 100 deep"));
}

TEST(Content, DamagedContentThatWouldExhaustTheStackTimeOrMemoryIsRefusedWithAReason)
{
    // Builds objects inside objects around a 1: the key "a" with depth 2 gives {"a": {"a": 1}}.
    // The closing braces must match the opening ones in number, or the text would be invalid JSON
    // as well as deep.
    auto nested = [](std::string const& key, int depth) {
        std::string text;
        for (int i = 0; i < depth; ++i)
            text += "{\"" + key + "\": ";
        text += "1";
        for (int i = 0; i < depth; ++i)
            text += "}";
        return text;
    };
    // Seven levels of ten children: a kilobyte of content, ten million objects.
    std::string tree;
    // L0 holds ten L1, L1 holds ten L2, and so on down to L7, which is a single box. Each level
    // therefore counts itself plus ten times the level below: L7 is 1, L6 is 11, L5 is 111, L4 is
    // 1111, L3 is 11111 and L2 is 111111. The first to pass the limit of 50000, counted from the
    // bottom, is L2, and that is the symbol the expected message names.
    for (int level = 0; level < 7; ++level) {
        std::string children;
        for (int i = 0; i < 10; ++i)
            children += std::string(i ? ", " : "") + R"({"symbol": "L)" + std::to_string(level + 1) + R"("})";
        tree += R"("L)" + std::to_string(level) + R"(": {"children": [)" + children + "]}, ";
    }
    tree += R"("L7": {)" + box + "}";
    // Each stop is well formed, and repeated offsets are no fault, as the 256 equal stops that
    // load at the end of this test show. The number of stops is what gets refused.
    std::string stops;
    for (int i = 0; i < 100'000; ++i)
        stops += std::string(i ? ", " : "") + "[0.5, \"#ff0000\"]";
    std::string long_text(10'000'000, 'x');
    // The trees from L3 down: 11,111 objects each.
    std::string smaller_tree = tree.substr(tree.find("\"L3\": {"));
    // Places the L3 tree a number of times on frame 2 of Next. The objects of one frame are added
    // up: five trees make 5 * 11111 = 55555, over the limit of 50000, while four make 44444 and
    // fit, though each tree alone is far below it.
    auto on_root = [](int count) {
        std::string list;
        for (int i = 0; i < count; ++i)
            list += std::string(i ? ", " : "") + R"({"scene": "Next", "symbol": "L3", "from": 2})";
        return list;
    };

    // These cases compare the whole message, so a limit has to be what stops each load. The case
    // of nesting inside a text works the other way round: its 300 opening brackets stand within a
    // string and must not count towards the 200 allowed. Its file is also cut short by an unclosed
    // bracket, so the expected answer is plain "not valid JSON"; a count that looked inside
    // strings would report nesting instead. The too-full root frame is reported against
    // manifest.json, although the placements stand in extra.json.
    std::vector<Broken> const cases {
        { "scene labels nested 100,000 deep",
            { { "manifest.json", R"({"scenes": [{"name": "Main", "frames": 1, "labels": )" + nested("a", 100'000) + "}]}" } },
            "broken/manifest.json: nested more than 200 deep" },
        { "a manifest nested 60,000 deep", { { "extra.json", nested("include", 60'000) } }, "broken/extra.json: nested more than 200 deep" },
        { "nesting inside texts is no nesting",
            { { "extra.json", R"({"symbols": {"T": {"text": {"text": ")" + std::string(300, '[') + R"("}}, "U": {"text": {"size": [}}}})" } },
            "broken/extra.json: not valid JSON" },
        { "a symbol tree of ten million objects", { { "extra.json", R"({"symbols": {)" + tree + "}}" } },
            "broken/extra.json symbol 'L2': makes more than 50000 objects at once" },
        { "a frame of the root placing too many objects",
            { { "extra.json", R"({"symbols": {)" + smaller_tree + R"(}, "placements": [)" + on_root(5) + "]}" } },
            "broken/manifest.json scene 'Next' frame 2: makes more than 50000 objects at once" },
        { "a gradient of 100,000 stops",
            { { "extra.json", R"({"symbols": {"G": {"shape": [{"rect": [0, 0, 9, 9], "fill": {"linear": [0, 0, 9, 9], "stops": [)" + stops + "]}}]}}}" } },
            "broken/extra.json symbol 'G' art item 0: a gradient of 100000 stops, more than the 256 allowed" },
        { "a text of ten million characters", { { "extra.json", R"({"symbols": {"T": {"text": {"text": ")" + long_text + R"("}}}})" } },
            "broken/extra.json symbol 'T': a text of 10000000 bytes, more than the 10000 allowed" },
        { "a clip's frame text of ten million characters",
            { { "extra.json", R"({"symbols": {"N": {"texts": {"child": "t", "frames": {"1": ")" + long_text + R"("}}}}})" } },
            "broken/extra.json symbol 'N' text frame 1: a text of 10000000 bytes, more than the 10000 allowed" },
        { "a message of ten million characters",
            { { "extra.json", R"({"messages": ["en.json"]})" }, { "en.json", R"({"language": "en", "messages": {"m": ")" + long_text + R"("}})" } },
            "broken/en.json message 'm': a text of 10000000 bytes, more than the 10000 allowed" },
    };
    for (auto const& c : cases) {
        Files files = c.files;
        files.emplace("manifest.json", main_file);
        files.emplace("extra.json", "{}");
        auto loaded = load_files(files);
        // The error is read on the next line, so a case that loads ends the test here and names
        // itself.
        ASSERT_TRUE(loaded.is_error()) << c.what;
        EXPECT_EQ(loaded.error(), c.error) << c.what;
    }
    // Within the bounds: four such trees on a frame, the largest gradient and the longest text.
    std::string fits_stops;
    // 256 stops is the largest number allowed, so this sits exactly on the limit and would catch a
    // check that is off by one.
    for (int i = 0; i < 256; ++i)
        fits_stops += std::string(i ? ", " : "") + "[0.5, \"#ff0000\"]";
    // Puts the three allowed sizes into one load: 44444 objects on a frame, 256 gradient stops and
    // a text of 10000 bytes. The last two are exactly at their limits; one more of either would be
    // refused.
    Files fits { { "manifest.json", main_file },
        { "extra.json",
            R"({"symbols": {)" + smaller_tree + R"(, "G": {"shape": [{"rect": [0, 0, 9, 9], "fill": {"linear": [0, 0, 9, 9], "stops": [)" + fits_stops
                + R"(]}}]}, "T": {"text": {"text": ")" + std::string(10'000, 'x') + R"("}}}, "placements": [)" + on_root(4) + "]}" } };
    auto loaded = load_files(fits);
    EXPECT_FALSE(loaded.is_error()) << loaded.error();
}

TEST(Content, PlacementSpansDefaultOnTheRootAndInClips)
{
    // First covers global frames 1 to 4 and Second 5 to 8. The three placements try the cases on
    // the root: "from" alone, neither end given, and "from" alone in a later scene. The child "k"
    // gives "from" alone inside a clip, where the default is a different one.
    Files files {
        { "manifest.json", R"({"scenes": [{"name": "First", "frames": 4}, {"name": "Second", "frames": 4}],
                              "symbols": {"Clip": {"frames": 5, "children": [{"name": "k", "shape": [{"rect": [0, 0, 1, 1]}], "from": 2}]}},
                              "placements": [{"scene": "First", "name": "one", "symbol": "Clip", "from": 3},
                                             {"scene": "First", "name": "all", "symbol": "Clip"},
                                             {"scene": "Second", "name": "two", "symbol": "Clip", "from": 2}]})" },
    };
    auto loaded = load_files(files);
    ASSERT_FALSE(loaded.is_error()) << loaded.error();
    std::vector<std::string> spans;
    for (auto const& p : loaded.value().root->placements)
        spans.push_back(p.name + " " + std::to_string(p.first) + "-" + std::to_string(p.last));
    // On the root, "from" alone means a single frame: "one" stays on 3, and "two", on the second
    // frame of Second, becomes 5 + 2 - 1 = 6. With neither end given, "all" fills its scene.
    EXPECT_EQ(spans, (std::vector<std::string> { "one 3-3", "all 1-4", "two 6-6" }));
    // A clip's child with only "from" stays to the clip's end.
    auto const& kid = loaded.value().library->symbol("Clip")->timeline->placements.at(0);
    // The child starts on 2 and the clip has 5 frames, so it lasts from 2 to 5 instead of one
    // frame as on the root.
    EXPECT_EQ(kid.first, 2);
    EXPECT_EQ(kid.last, 5);
}

}

TEST(Content, KeyedTextsShowTheCatalogueInUseAndFollowEverySwitch)
{
    // Both catalogues hold the message "yes", because the loader refuses a key that one of them
    // lacks. "Plain" carries its own text and no key, so it serves as the control that a switch
    // must leave alone.
    Files files { { "manifest.json", R"({"scenes": [{"name": "Main", "frames": 1}], "messages": ["ar.json", "en.json"],
            "symbols": {"Yes": {"text": {"key": "yes", "align": "left"}}, "Plain": {"text": {"text": "as it is"}}}})" },
        { "ar.json", R"({"language": "ar", "direction": "rtl", "messages": {"yes": "نعم"}})" },
        { "en.json", R"({"language": "en", "direction": "ltr", "messages": {"yes": "Yes"}})" } };
    auto loaded = load_files(files);
    ASSERT_FALSE(loaded.is_error()) << loaded.error();
    // A reference into the loaded content, so "loaded" has to stay alive for as long as the
    // library is used.
    Library& library = *loaded.value().library;
    EXPECT_EQ(library.language(), "ar"); // the first catalogue, until another is chosen

    // The cast is unchecked and relies on both symbols being texts in the manifest above.
    auto yes = std::static_pointer_cast<TextField>(library.create("Yes"));
    auto plain = std::static_pointer_cast<TextField>(library.create("Plain"));
    auto gone = library.create("Yes");
    gone.reset(); // a field that no longer lives is let go, not updated
    EXPECT_EQ(yes->plain_text(), "نعم");
    EXPECT_EQ(yes->direction(), TextDirection::RightToLeft);
    // The symbol asks for "left", yet under a right-to-left catalogue the text lines up on the
    // right. After the switch to English the same field is back on the left, so the setting itself
    // is kept and turned round by the direction.
    EXPECT_EQ(yes->effective_align(), TextAlign::Right);

    // Read before the switch, so the later comparison shows that the switch itself raised it.
    auto version = yes->content_version();
    // The fields made earlier are not created again or touched by the test; the library has to
    // reach the living ones itself. By now it has also handed out one that is gone, which the
    // switch must pass over.
    ASSERT_TRUE(library.set_language("en"));
    EXPECT_EQ(yes->plain_text(), "Yes");
    EXPECT_EQ(yes->direction(), TextDirection::LeftToRight);
    EXPECT_EQ(yes->effective_align(), TextAlign::Left);
    EXPECT_GT(yes->content_version(), version); // the renderer lays it out anew
    EXPECT_EQ(plain->plain_text(), "as it is");
    EXPECT_EQ(plain->direction(), TextDirection::Auto);
    // A field made after the switch starts in the language now in use, not in that of the first
    // catalogue.
    EXPECT_EQ(std::static_pointer_cast<TextField>(library.create("Yes"))->plain_text(), "Yes");

    // A language without a catalogue is turned down with false, and both the library and the
    // fields already shown stay in English.
    EXPECT_FALSE(library.set_language("fr"));
    EXPECT_EQ(library.language(), "en");
    EXPECT_EQ(yes->plain_text(), "Yes");
}
