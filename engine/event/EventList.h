#pragma once
// A hub's static events declared from one list, so that its reset comes from the same list and
// no event can be left out of it:
//     #define SCORE_HUB_EVENTS(X) X(readyEvent) X(scoreEvent, int, std::string)
//     class ScoreHub {
//     public:
//         SCORE_HUB_EVENTS(ENG_HUB_EVENT)
//         static void ClearAll() { SCORE_HUB_EVENTS(ENG_HUB_CLEAR) }
//     };
// Each entry is X(name, argument types...); the types may hold commas of their own.
#include "engine/event/Event.h"

#define ENG_HUB_EVENT(name, ...) static inline ::eng::Event<__VA_ARGS__> name;
#define ENG_HUB_CLEAR(name, ...) name.Clear();
