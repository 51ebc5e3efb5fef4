// The app root: construction, navigation, entry-action binding, first values, content tables and modules.
#include "spine/AppRoot.h"
#include "engine/Debug.h"

namespace sc::app {

AppRoot::AppRoot(Content const& content, Context context)
    : Clip(content.root, content.library.get())
    , m_context(std::move(context))
    , m_cues(m_context.platform, *this)
    , m_tables(content.tables)
{
    set_name("root");
    set_class_name("AppRoot");
    auto& f = m_fields;
    f.add("The_Scene", The_Scene);
    f.add("En_OR_Ar", En_OR_Ar);
    f.add("The_Number", The_Number);
    f.add("Exercise_number", Exercise_number);
    f.add("Exercise_counter", Exercise_counter);
    f.add("first_frame", first_frame);
    f.add("rakamP1", rakamP1);
    f.add("rakamP2", rakamP2);
    f.add("answer", answer);
    f.add("no1", no1);
    f.add("no2", no2);
    f.add("no3", no3);
    f.add("Count_Add_shapes", Count_Add_shapes);
    f.add("Sticker_index", Sticker_index);
    // Looked up through a function at each read, because home entry and other code may point
    // container at a new clip.
    f.add_object("container", [this]() -> DisplayObject* { return container.get(); });
    // A missing channel and one without a name both read as "none".
    f.add_reader("mySoundChanel1", [this] {
        return !mySoundChanel1 || mySoundChanel1->name().empty() ? std::string("none") : mySoundChanel1->name();
    });
    f.add_reader("palce_Array", [this] { return join_list(palce_Array, [](int v) { return std::to_string(v); }); });
    f.add_reader("STICKERS_ARRAY", [this] { return join_list(STICKERS_ARRAY, [](ObjectRef const& o) { return object_text(o.get()); }); });
    f.add_reader("particleArray", [this] { return join_list(particleArray, [](ObjectRef const& o) { return object_text(o.get()); }); });
}

AppRoot::~AppRoot() = default;

DataTable const& AppRoot::table(std::string const& name) const
{
    // Static, so the reference returned for a missing table stays valid after the call.
    static DataTable const empty;
    auto it = m_tables.find(name);
    if (it == m_tables.end()) {
        content_defect(*this, "missing table '" + name + "'");
        return empty;
    }
    return it->second;
}

void AppRoot::go_to_local(int local_frame, Playback playback)
{
    auto const* scene = current_scene();
    if (!scene) {
        content_defect(*this, "no current scene for a jump to local frame " + std::to_string(local_frame));
        return;
    }
    go_to_scene(scene->name, local_frame, playback);
}

void AppRoot::bind_action(std::string const& scene, int local_frame, std::function<void()> action)
{
    auto const* s = timeline().scene_named(scene);
    // Local frames count from 1, so 0 and anything past the scene's last frame are reported and
    // nothing is bound.
    if (!s || local_frame < 1 || local_frame > s->frame_count) {
        content_defect(*this, "entry action for a frame that does not exist: scene " + scene + " frame " + std::to_string(local_frame));
        return;
    }
    // For a scene that starts at global frame 10, local frame 3 is 10 + 3 - 1 = 12.
    int global = s->first_frame + local_frame - 1;
    m_bound_frames.insert(global);
    set_frame_action(global, [action = std::move(action)](Clip&) { action(); });
}

void AppRoot::on_home_entry(std::function<void()> first_values) { m_first_values.push_back(std::move(first_values)); }

void AppRoot::give_first_values()
{
    // A function run here must not call on_home_entry, as growing the vector would break this
    // loop.
    for (auto const& f : m_first_values)
        f();
}

ObjectRef AppRoot::create(std::string const& symbol)
{
    auto o = lib().create(symbol);
    if (!o) {
        // The content lacks the class: an empty stand-in keeps the screen working.
        auto stand_in = Clip::create(std::make_shared<TimelineDef>(), &lib());
        stand_in->set_class_name(symbol);
        o = stand_in;
    }
    return o;
}

void AppRoot::add_on_top(ObjectRef o, Point at)
{
    // The position has to be set first, since the next line moves the reference away.
    o->set_position(at);
    add_child(std::move(o));
}

void AppRoot::install_modules()
{
    for (auto& m : m_modules)
        m->install(*this);
}

void remove_if_shown(DisplayObject* o)
{
    // Does nothing for null or for an object already off the screen, so calling it twice does no
    // harm.
    if (o && o->parent())
        o->remove_from_parent();
}

// The cell readers see only the table, not the app: their lines go where lines of no stage go.
static void cell_defect(std::string const& line) { content_defect(DebugSink {}, line); }

static Value const& table_cell(DataTable const& table, size_t row, size_t column)
{
    static Value const none;
    // The column is checked against its own row, because rows may differ in length.
    if (row >= table.rows.size() || column >= table.rows[row].size()) {
        cell_defect("a table has no cell " + std::to_string(row) + ", " + std::to_string(column));
        return none;
    }
    return table.rows[row][column];
}

int table_int(DataTable const& table, size_t row, size_t column)
{
    auto n = value_as_number(table_cell(table, row, column));
    if (!n) {
        cell_defect("a table cell that should be a number is not: " + std::to_string(row) + ", " + std::to_string(column));
        return 0;
    }
    // The fraction is dropped towards zero: 2.9 reads as 2 and -2.9 as -2.
    return static_cast<int>(*n);
}

bool table_flag(DataTable const& table, size_t row, size_t column)
{
    auto b = value_as_bool(table_cell(table, row, column));
    // This tests whether the cell holds a flag at all; a stored false passes and is returned
    // without a defect.
    if (!b) {
        cell_defect("a table cell that should be a flag is not: " + std::to_string(row) + ", " + std::to_string(column));
        return false;
    }
    return *b;
}

std::vector<int> table_ints(DataTable const& table, size_t column)
{
    std::vector<int> out;
    out.reserve(table.rows.size());
    // A bad cell still adds a 0, so position n in the result matches row n of the table.
    for (size_t row = 0; row < table.rows.size(); ++row)
        out.push_back(table_int(table, row, column));
    return out;
}

std::string table_text(DataTable const& table, size_t row, size_t column)
{
    // Only a text cell is accepted; a number is not turned into text.
    auto const* s = std::get_if<std::string>(&table_cell(table, row, column));
    if (!s) {
        cell_defect("a table cell that should be a text is not: " + std::to_string(row) + ", " + std::to_string(column));
        return {};
    }
    return *s;
}

// Compares root frames both ways, then the clip symbols one way: declared actions with no code. An
// empty list means no mismatch was found, so call it after the modules have bound their actions.
std::vector<std::string> AppRoot::action_mismatches() const
{
    std::vector<std::string> out;
    auto describe = [&](int global) {
        auto const* s = timeline().scene_of(global);
        // Reverses the sum in bind_action: global 12 in a scene starting at 10 is frame 3. A frame
        // outside any scene is shown as "?" with its global number.
        return "scene " + (s ? s->name : std::string("?")) + " frame " + std::to_string(s ? global - s->first_frame + 1 : global);
    };
    for (int f : timeline().action_frames)
        if (!m_bound_frames.contains(f))
            out.push_back(describe(f) + ": the content declares an entry action that no code binds");
    for (int f : m_bound_frames)
        if (!timeline().action_frames.contains(f))
            out.push_back(describe(f) + ": code binds an entry action the content does not declare");
    // The cast is needed because lib() is not const; the library is only read here.
    auto* self = const_cast<AppRoot*>(this);
    for (auto const& [name, def] : self->lib().symbols()) {
        if (def.kind != SymbolDef::Kind::Clip)
            continue;
        for (int f : def.timeline->action_frames)
            if (!self->lib().has_frame_action(name, f))
                out.push_back("symbol " + name + " frame " + std::to_string(f) + ": the content declares an action that no code binds");
    }
    return out;
}

void AppRoot::set_access(Access access)
{
    // Giving the same settings again calls no listener, so repeated reads of the store cause no
    // extra work.
    if (access == m_access)
        return;
    // Stored before the listeners run, so access() already gives them the new values. A listener
    // must not register another from inside this loop.
    m_access = access;
    for (auto const& listener : m_access_listeners)
        listener();
}

void AppRoot::on_access_change(std::function<void()> listener) { m_access_listeners.push_back(std::move(listener)); }

}
