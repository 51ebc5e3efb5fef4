// The symbol library: creates display objects by class name from the content, with app code bound to symbols.
#pragma once

#include "Clip.h"
#include "Messages.h"
#include "Shape.h"
#include "TextField.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace sc {

struct TextDef {
    Rect box { Rect::from_xywh(-50, -20, 100, 40) };
    TextStyle style;
    std::string text;
    std::string key; // a message of the catalogue in use instead of `text` (empty: none)
    // The base direction of a literal text; a keyed text takes its catalogue's.
    TextDirection direction { TextDirection::Auto };
};

struct SymbolDef {
    enum class Kind { Shape, Text, Clip };
    std::string name;
    Kind kind { Kind::Clip };
    ArtRef art;           // Shape
    TextDef text;         // Text
    TimelineRef timeline; // Clip
    std::string source;   // the content file it came from, for messages
};

struct SoundDef {
    std::string name;
    std::string file; // relative to the content folder
    double duration { 0 }; // seconds
    // Recordings of the same sound in other languages, as long as it: language -> file.
    std::map<std::string, std::string> languages;
};

class Library {
public:
    // Makes an object of the clip class a symbol is bound to (the factory gets the timeline to build on).
    using ClipFactory = std::function<std::shared_ptr<Clip>(TimelineRef, Library*)>;

    void add_symbol(SymbolDef);
    SymbolDef const* symbol(std::string const& name) const;
    std::map<std::string, SymbolDef> const& symbols() const { return m_symbols; }

    void bind_class(std::string const& symbol, ClipFactory);
    void bind_frame_action(std::string const& symbol, int frame, FrameAction);
    bool has_frame_action(std::string const& symbol, int frame) const;

    // Makes a fresh object of a symbol. Clips come with their frame 1 entered unless told otherwise
    // (the timeline adds a placed clip to its parent first, then enters its frame 1).
    enum class Enter { FirstFrame, Later };
    ObjectRef create(std::string const& symbol, Enter = Enter::FirstFrame);
    // The same for a symbol already found (one of this library's, which stay where they are once added).
    ObjectRef create(SymbolDef const&, Enter = Enter::FirstFrame);
    // A clip of a symbol, or null when the symbol is missing or not a clip.
    std::shared_ptr<Clip> create_clip(std::string const& symbol);

    // The message catalogues, one per language; the first added is in use until another is chosen.
    void add_catalogue(MessageCatalogue);
    std::map<std::string, MessageCatalogue> const& catalogues() const { return m_catalogues; }
    MessageCatalogue const* catalogue() const;
    std::string const& language() const { return m_language; }
    // Chooses the catalogue in use: every keyed text field made by this library shows its text and direction
    // from then on, those alive now at once. False, and nothing changes, for a language with no catalogue.
    bool set_language(std::string const& language);
    // Gives a field the text and direction of a message of the catalogue in use.
    void show_message(TextField&) const;

    std::map<std::string, SoundDef>& sounds() { return m_sounds; }
    std::map<std::string, SoundDef> const& sounds() const { return m_sounds; }

    // The context of the stage whose objects this library makes (Stage::adopt_library): it stamps them as they are
    // made and takes the library's debug lines. Without one, objects are stamped when they join a stage.
    void set_tick_context(TickContextRef context) { m_tick_context = std::move(context); }
    TickContextRef const& tick_context() const { return m_tick_context; }
    // A defect of the content, written where the lines of that stage go.
    void content_defect(std::string const&) const;

private:

    std::map<std::string, SymbolDef> m_symbols;
    std::map<std::string, ClipFactory> m_factories;
    std::map<std::string, std::map<int, FrameAction>> m_actions;
    std::map<std::string, SoundDef> m_sounds;
    std::map<std::string, MessageCatalogue> m_catalogues;
    std::string m_language;
    std::vector<std::weak_ptr<TextField>> m_keyed_fields;
    TickContextRef m_tick_context;
};

}
