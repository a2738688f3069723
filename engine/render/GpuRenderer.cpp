#include "engine/render/GpuRenderer.h"

namespace engine {
struct GpuRenderer::Impl {};
GpuRenderer::GpuRenderer() : _impl(std::make_unique<Impl>()) {}
GpuRenderer::~GpuRenderer() = default;
bool GpuRenderer::Init() { return false; }
void GpuRenderer::SetViewport(int, int) {}
void GpuRenderer::Draw(const FrameList&) {}
}  // namespace engine
