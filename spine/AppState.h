// The fields that several screens share, with the names and types the screens use. Fields that one activity or
// service uses alone live in that module.
#pragma once

#include "engine/Clip.h"
#include "platform/Audio.h"

#include <memory>
#include <string>
#include <vector>

namespace sc::app {

struct AppState {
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
    int Sticker_index { 0 };
    std::vector<ObjectRef> STICKERS_ARRAY;
    std::vector<ObjectRef> particleArray;
};

}
