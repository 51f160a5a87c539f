/*
 * Keeps the run's flags and counters in application state, not in the component, and hands them
 * out by reference, so that callers read and write one shared copy. Ranks come straight from
 * RankOf.
 */
#include "gameplay/player/run/globals.hpp"

#include "engine/core/describe.hpp"
#include "progression/rank/rank_borders.hpp"

namespace zv {
namespace {

struct RunFlags {
  bool dead = false;
  bool finish = false;
  int raceFinishes = 0;
  int adCount = 0;
};

}  // namespace

ZV_DESCRIBE(Globals, Component) {}

bool& Globals::Dead() {
  return state<RunFlags>().dead;
}

bool& Globals::Finish() {
  return state<RunFlags>().finish;
}

int& Globals::raceFinishes() {
  return state<RunFlags>().raceFinishes;
}

int& Globals::adCount() {
  return state<RunFlags>().adCount;
}

int Globals::getRang(int experience) {
  return RankOf(experience);
}

}  // namespace zv
