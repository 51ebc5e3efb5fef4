// Creating objects by symbol name.
#include "Library.h"
#include "Debug.h"
#include "TickContext.h"

namespace sc {

// Builds shapes, text fields and clips from symbol definitions held in maps keyed by name.
// Factories and frame actions are looked up while a clip is being created, so they must be bound
// before that. Text fields with a message key are also remembered weakly, so that a change of
// language can rewrite those still alive. Missing symbols and messages are reported as content
// defects instead of being thrown.
void Library::add_symbol(SymbolDef def)
{
    auto name = def.name;
    // Adding a name again overwrites the definition in its map node, so pointers handed out by
    // symbol() stay valid but then see the new content.
    m_symbols[name] = std::move(def);
}

SymbolDef const* Library::symbol(std::string const& name) const
{
    auto it = m_symbols.find(name);
    return it == m_symbols.end() ? nullptr : &it->second;
}

void Library::bind_class(std::string const& symbol, ClipFactory f) { m_factories[symbol] = std::move(f); }

void Library::bind_frame_action(std::string const& symbol, int frame, FrameAction a) { m_actions[symbol][frame] = std::move(a); }

bool Library::has_frame_action(std::string const& symbol, int frame) const
{
    auto it = m_actions.find(symbol);
    return it != m_actions.end() && it->second.contains(frame);
}

ObjectRef Library::create(std::string const& name, Enter enter)
{
    auto const* def = symbol(name);
    if (!def) {
        content_defect("missing symbol '" + name + "'");
        return nullptr;
    }
    return create(*def, enter);
}

ObjectRef Library::create(SymbolDef const& symbol, Enter enter)
{
    auto const* def = &symbol;
    auto const& name = symbol.name;
    switch (def->kind) {
    case SymbolDef::Kind::Shape: {
        auto shape = Shape::create(def->art, name);
        if (m_tick_context)
            m_tick_context->stamp(*shape);
        return shape;
    }
    case SymbolDef::Kind::Text: {
        auto t = TextField::create();
        if (m_tick_context)
            m_tick_context->stamp(*t);
        t->set_class_name(name);
        t->set_box(def->text.box);
        t->set_style(def->text.style);
        // A key takes precedence over literal text, and the definition's own direction is then not
        // used.
        if (def->text.key.empty()) {
            t->set_text(def->text.text);
            t->set_direction(def->text.direction);
        } else {
            t->set_message_key(def->text.key);
            show_message(*t);
            // Fields that have died are dropped whenever another keyed one is made, so the list
            // does not grow with every field ever created. Its weak pointers keep no field alive.
            std::erase_if(m_keyed_fields, [](auto const& f) { return f.expired(); });
            m_keyed_fields.push_back(t);
        }
        return t;
    }
    case SymbolDef::Kind::Clip: {
        std::shared_ptr<Clip> c;
        // The factory takes the place of Clip::create entirely and has to return a clip, as the
        // lines below use it at once.
        if (auto f = m_factories.find(name); f != m_factories.end())
            c = f->second(def->timeline, this);
        else
            c = Clip::create(def->timeline, this);
        c->set_class_name(name);
        // Actions are attached before the first frame is entered, so one bound to that frame is
        // already in place.
        if (auto a = m_actions.find(name); a != m_actions.end())
            for (auto const& [frame, action] : a->second)
                c->set_frame_action(frame, action);
        if (enter == Enter::FirstFrame)
            c->enter_first_frame();
        return c;
    }
    }
    return nullptr;
}

void Library::add_catalogue(MessageCatalogue catalogue)
{
    if (m_language.empty())
        m_language = catalogue.language;
    auto language = catalogue.language;
    m_catalogues[language] = std::move(catalogue);
}

MessageCatalogue const* Library::catalogue() const
{
    // Null only until the first catalogue is added: from then on m_language names one that exists.
    auto it = m_catalogues.find(m_language);
    return it == m_catalogues.end() ? nullptr : &it->second;
}

bool Library::set_language(std::string const& language)
{
    // Checked before anything is assigned, so an unknown language leaves the current one in use.
    if (!m_catalogues.contains(language))
        return false;
    if (language == m_language)
        return true;
    m_language = language;
    std::erase_if(m_keyed_fields, [](auto const& f) { return f.expired(); });
    for (auto const& weak : m_keyed_fields)
        if (auto field = weak.lock())
            show_message(*field);
    return true;
}

void Library::show_message(TextField& field) const
{
    auto const* current = catalogue();
    auto const* text = current ? current->find(field.message_key()) : nullptr;
    // A missing message blanks the field, so it does not go on showing text of the previous
    // language; its direction stays as it was.
    if (!text) {
        content_defect("text field '" + field.name() + "' names the message '" + field.message_key() + "', which the catalogue '" + m_language + "' lacks");
        field.set_text({});
        return;
    }
    field.set_direction(current->direction);
    field.set_text(*text);
}

void Library::content_defect(std::string const& line) const
{
    // The sc:: prefix picks the free function; without it the name would find this member again.
    sc::content_defect(m_tick_context ? m_tick_context->debug_sink() : DebugSink {}, line);
}

std::shared_ptr<Clip> Library::create_clip(std::string const& name)
{
    // The object is built before its kind is known, so a symbol of another kind is made and then
    // discarded. A clip comes back with its first frame entered.
    auto o = create(name);
    if (!o || o->kind() != ObjectKind::Clip)
        return nullptr;
    return std::static_pointer_cast<Clip>(o);
}

}
