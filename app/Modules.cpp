// The app's modules: the shared services first, then the activities. A new activity is one more line here.
#include "app/Modules.h"
#include "adverts/Adverts.h"
#include "album/StickerAlbum.h"
#include "arithmetic/Arithmetic.h"
#include "choices/AnswerChoice.h"
#include "exitpanel/ExitPanel.h"
#include "gate/Gate.h"
#include "keys/KeyPlay.h"
#include "numbers/Numbers.h"
#include "numerals/NumeralStyle.h"
#include "quiz/Quiz.h"
#include "rewards/Rewards.h"
#include "rocket/Rocket.h"
#include "settings/GrownUpSettings.h"
#include "shell/Shell.h"
#include "spine/Progress.h"
#include "writing/Writing.h"

#include <ctime>

namespace sc::app {

namespace {

// The local date, which counts the days of play on the progress page.
std::string local_date()
{
    std::time_t now = std::time(nullptr);
    // localtime_r fills this local struct rather than a shared static one, and returns null on
    // failure, which becomes an empty date.
    std::tm parts {};
    if (!localtime_r(&now, &parts))
        return {};
    char text[16];
    // strftime returns the length without the terminator: 4+1+2+1+2 = 10. A five-digit year would
    // give 11 and so an empty string.
    if (std::strftime(text, sizeof text, "%Y-%m-%d", &parts) != 10)
        return {};
    return text;
}

}

// The order matters: adopt returns a reference to the module, and later constructors take those
// references, so a module must come after the ones it uses. AnswerChoice, for example, needs
// style, rewards and album first.
void add_modules(AppRoot& root)
{
    // local_date is passed uncalled, so Progress can ask for the date later instead of being fixed
    // to the launch day.
    root.adopt(std::make_unique<Progress>(root, local_date));
    auto& style = root.adopt(std::make_unique<NumeralStyle>(root));
    auto& adverts = root.adopt(std::make_unique<Adverts>(root));
    auto& rewards = root.adopt(std::make_unique<Rewards>(root));
    auto& album = root.adopt(std::make_unique<StickerAlbum>(root));
    auto& choice = root.adopt(std::make_unique<AnswerChoice>(root, style, rewards, album));
    auto& gate = root.adopt(std::make_unique<Gate>(root, style));
    // The result isn't kept because no later constructor here takes it.
    root.adopt(std::make_unique<ExitPanelService>(adverts, gate));
    auto& grown_ups = root.adopt(std::make_unique<GrownUpSettings>(root, style, gate));
    root.adopt(std::make_unique<KeyPlay>(root, style));

    root.adopt(std::make_unique<Shell>(root, style, adverts, gate, grown_ups));
    root.adopt(std::make_unique<Numbers>(root, style, adverts, rewards));
    root.adopt(std::make_unique<Arithmetic>(root, choice, album, adverts));
    root.adopt(std::make_unique<Writing>(root, style, adverts));
    root.adopt(std::make_unique<Quiz>(root, choice, album, adverts));
    root.adopt(std::make_unique<Rocket>(root, style, choice, album, adverts));
}

}
