// The fields that the app's screens share, with the names and types the screens use.
#pragma once

#include "engine/Clip.h"
#include "engine/Color.h"
#include "engine/Shape.h"
#include "platform/Ads.h"
#include "platform/Audio.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sc::app {

struct AppState {
    // Shared by several screens.
    std::string The_Scene; // empty until the first home entry
    bool En_OR_Ar { false }; // true: Arabic-Indic numerals, false: Western digits
    int The_Number { 0 };
    int Exercise_number { 0 };
    int Exercise_counter { 0 };
    int first_frame { 0 };
    std::shared_ptr<Clip> container; // the gift holder
    std::shared_ptr<SoundChannel> mySoundChanel1;
    int rakamP1 { 0 }, rakamP2 { 0 };
    int answer { 0 }, no1 { 0 }, no2 { 0 }, no3 { 0 };
    std::vector<int> palce_Array;
    int Count_Add_shapes { 0 };
    double D { 0 };
    int Sticker_index { 0 };
    std::vector<ObjectRef> STICKERS_ARRAY;
    std::vector<ObjectRef> particleArray;
    int i { 0 };

    // Home screen and menus.
    std::map<std::string, std::string> MySoAll_En_OR_Ar; // the open store "Rapor0"

    // Adverts.
    Banner* _adView { nullptr };
    Interstitial* _interstitial { nullptr };
    AdRequestSettings requestConfiguration;
    int ReadyAdOk { 0 };

    // Lessons.
    int Count_the_shapes { 0 };

    // Colouring pages (set up on board entry).
    ColorTransform blueTint;
    uint32_t pal_color { 0 };
    std::vector<uint32_t> colors;
    int current_color { 0 };
    double maxParticles { 0 };

    // Answer-choice exercise.
    double AnswerSpeed { 0 };
    int _destinationX { 0 }, _destinationY { 0 };

    // Fixed series.
    int TiAdd { 0 };
    int Max_Number_Add { 0 };

    // Sticker album.
    ObjectRef sticker;
    std::vector<std::string> Stickers_Array;
    std::vector<int> Sti_Place_Array;
    ObjectRef TRAGET;
    double stickerSpeed { 0 };
    int _DestinationX { 0 }, _DestinationY { 0 };

    // Writing board.
    std::vector<std::shared_ptr<Shape>> BoxArray;
    uint32_t currentColor { 0 };
    int pen_ { 0 };
    int Later { 0 };
    std::shared_ptr<Shape> pencilDraw;

    // Rocket game.
    int Ano1 { 0 }, Ano2 { 0 }, Ano3 { 0 }, Ano4 { 0 };
    bool speaOut { false };
    std::shared_ptr<Clip> spear;
    int speed_spear { 0 };
    int ease { 0 };
};

}
