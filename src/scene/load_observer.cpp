/*
 * Holds a single current observer; each LoadObservation replaces it and restores its predecessor,
 * so nested ones must end in reverse order.
 */
#include "scene/load_observer.h"

#include <utility>

namespace lumbrix {
namespace {

LoadObserver nobody;
LoadObserver* current = &nobody;

} // namespace

LoadObserver& CurrentLoadObserver()
{
    return *current;
}

LoadObservation::LoadObservation(LoadObserver& observer)
    : previous(std::exchange(current, &observer))
{
}

LoadObservation::~LoadObservation()
{
    current = previous;
}

} // namespace lumbrix
