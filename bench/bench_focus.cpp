// A key press of the focus ring on the screens where finding the places costs most: the colouring page (thirty
// places, each region tried on its own art) and the gate over the home screen (the covered buttons beneath are
// tried and refused).
#include "app/driver/Driver.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using sc::app::Driver;

std::vector<std::string> const to_colouring { "tick", "tap button_1", "tick", "tap button_1", "until frame = Scene_1 1 THE_Main_NUMBERS",
    "tap Arabic_Board/Number_3", "until frame = Scene_1 121 NUMBER_3", "until obj Symbol108_326 ~ .* frame=22", "tap Symbol108_326/G1",
    "tick 30", "tap Symbol108_326/G2", "tick 30", "tap Symbol108_326/G3", "until exists @Gift = true", "tick 60", "tap @Gift" };
std::vector<std::string> const to_gate { "tick 3", "tap button_settings" };

void reach(Driver& d, std::vector<std::string> const& lines)
{
    for (auto const& line : lines)
        d.run(line);
}

void tab(benchmark::State& state, std::vector<std::string> const& lines)
{
    Driver d;
    reach(d, lines);
    for (auto _ : state)
        d.run("key tab");
    auto const places = d.run("get focus_order");
    state.counters["places"] = static_cast<double>(std::count(places.begin(), places.end(), ',') + 1);
}

void BM_TabOnTheColouringPage(benchmark::State& state) { tab(state, to_colouring); }
void BM_TabOnTheGate(benchmark::State& state) { tab(state, to_gate); }

}

BENCHMARK(BM_TabOnTheColouringPage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TabOnTheGate)->Unit(benchmark::kMicrosecond);
