#include "save/savable.hpp"

#include "core/events/service_events.hpp"

void Savable::PublishChanged() { SavableChanged(engine::Handle<Savable>(this)).Invoke(); }
