// make_icon: renders the app's icon from its content (the home screen's numbers button), centred on a transparent
// square, or with --maskable on the sky of the stage's background that fills the square, the art inside the middle
// circle that every launcher's mask keeps (the web app's maskable and home-screen icons). The committed
// app/desktop/starcount.png and app/web/page/icon-*.png are its output: `cmake --build build --target icon` remakes
// them.
//
// Usage: make_icon ASSETS_DIR OUTPUT.png [SIZE] [SYMBOL] [--maskable]   (SIZE 256, SYMBOL sh_HomeNumbers unless given)
#include "engine/Container.h"
#include "engine/Content.h"
#include "platform/cairo/Renderer.h"

#include <algorithm>
#include <charconv>
#include <iostream>
#include <string>
#include <vector>

int main(int raw_argc, char** raw_argv)
{
    using namespace sc;
    std::vector<char*> args;
    bool maskable = false;
    for (int i = 0; i < raw_argc; ++i) {
        if (std::string_view(raw_argv[i]) == "--maskable")
            maskable = true;
        else
            args.push_back(raw_argv[i]);
    }
    int const argc = static_cast<int>(args.size());
    char** argv = args.data();
    if (argc < 3 || argc > 5) {
        std::cerr << "usage: make_icon ASSETS_DIR OUTPUT.png [SIZE] [SYMBOL] [--maskable]" << std::endl;
        return 2;
    }
    std::string const output = argv[2];
    int size = 256;
    if (argc > 3) {
        std::string_view text = argv[3];
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
        if (error != std::errc {} || end != text.data() + text.size() || size < 16 || size > 1024) {
            std::cerr << "make_icon: the size must be a whole number of pixels from 16 to 1024" << std::endl;
            return 2;
        }
    }
    std::string const symbol = argc > 4 ? argv[4] : "sh_HomeNumbers";

    auto content = load_content(argv[1]);
    if (content.is_error()) {
        std::cerr << "make_icon: " << content.error() << std::endl;
        return 1;
    }
    auto art = content.value().library->create(symbol);
    if (!art) {
        std::cerr << "make_icon: the content has no symbol " << symbol << std::endl;
        return 1;
    }
    Rect bounds = art->local_bounds();
    if (bounds.is_empty() || bounds.width() <= 0 || bounds.height() <= 0) {
        std::cerr << "make_icon: " << symbol << " draws nothing" << std::endl;
        return 1;
    }

    // The symbol fills the square but for a small margin, so its shadow and rim are not cut; a maskable icon keeps
    // a round symbol (the app's buttons are round) within the circle of 80 % of the square that launchers leave
    // whole, its shadow included.
    double const margin = maskable ? size * 0.13 : size / 32.0;
    double const scale = (size - 2 * margin) / std::max(bounds.width(), bounds.height());
    art->set_scale(scale);
    art->set_position({ size / 2.0 - (bounds.min_x + bounds.width() / 2) * scale, size / 2.0 - (bounds.min_y + bounds.height() / 2) * scale });
    auto root = Container::create();
    root->add_child(art);

    Renderer renderer(RendererOptions { nullptr, StillArt::Kept, std::string(argv[1]) + "/fonts" });
    renderer.set_stage_size(size, size);
    Color background = maskable ? content.value().background : Color { 0, 0, 0, 0 };
    auto written = renderer.write_png(*root, background, output);
    if (written.is_error()) {
        std::cerr << "make_icon: " << written.error() << std::endl;
        return 1;
    }
    return 0;
}
