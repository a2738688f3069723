#pragma once
// The cab's own lights, so a driver can find the coal and the controls at night: a lantern
// hanging under the roof at the back of the cab (it reaches the tender's front and its
// load) and the firebox's glow through its door. Each is one of the point lights the
// quality setting allows an object (RenderSettings::maxAdditionalLights, the nearest win);
// the lantern's glass and the glowing door are unlit, so they still show where the lights
// are when the setting allows none. Called by the Train template after BuildTrainCab.
namespace engine {
class GameObject;
}

namespace content {
void BuildCabLights(engine::GameObject& train);
// The headlamp on the smokebox: its lens glows by itself and a light ahead of the engine
// lights the track the train is about to run over (one more point light, same limit).
void BuildHeadlamp(engine::GameObject& train);
}
