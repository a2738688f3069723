#pragma once
// The "Train" template: a steam locomotive with its tender, standing on the rails at its
// origin and facing +z. Children the game finds by name: "Cab/Seat Point" (where the
// seated player is held), "Chimney/Smoke Point" (chimney smoke), "Train Audio Source".
namespace content {
void RegisterTrainTemplate();
}
