/*
 * Files an enabled outline in the live list that RenderModule::Render walks.
 */
#include "engine/render/Outline.h"

#include "engine/render/LiveList.h"

namespace engine {
void Outline::OnEnable() { LiveList<Outline>::Add(this, _liveIndex); }
void Outline::OnDisable() { LiveList<Outline>::Remove(this, _liveIndex); }
}  // namespace engine
