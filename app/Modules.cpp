// The app's modules: the shared services first, then the activities. A new activity is one more line here.
#include "app/Modules.h"
#include "adverts/Adverts.h"
#include "album/StickerAlbum.h"
#include "arithmetic/Arithmetic.h"
#include "choices/AnswerChoice.h"
#include "gate/Gate.h"
#include "numbers/Numbers.h"
#include "numerals/NumeralStyle.h"
#include "quiz/Quiz.h"
#include "rewards/Rewards.h"
#include "rocket/Rocket.h"
#include "shell/Shell.h"
#include "writing/Writing.h"

namespace sc::app {

void add_modules(AppRoot& root)
{
    auto& style = root.adopt(std::make_unique<NumeralStyle>(root));
    auto& adverts = root.adopt(std::make_unique<Adverts>(root));
    auto& rewards = root.adopt(std::make_unique<Rewards>(root));
    auto& album = root.adopt(std::make_unique<StickerAlbum>(root));
    auto& choice = root.adopt(std::make_unique<AnswerChoice>(root, style, rewards, album));
    auto& gate = root.adopt(std::make_unique<Gate>(root, style));

    root.adopt(std::make_unique<Shell>(root, style, adverts, gate));
    root.adopt(std::make_unique<Numbers>(root, style, adverts, rewards));
    root.adopt(std::make_unique<Arithmetic>(root, choice, album, adverts));
    root.adopt(std::make_unique<Writing>(root, style, adverts));
    root.adopt(std::make_unique<Quiz>(root, choice, album, adverts));
    root.adopt(std::make_unique<Rocket>(root, style, choice, album, adverts));
}

}
