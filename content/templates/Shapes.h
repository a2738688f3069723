#pragma once
// Small helpers for building the low-poly procedural content: one shared lit material (all
// colour lives in the vertex colours, so every mesh batches with its twins), colours from
// bytes, and child objects that draw a mesh.
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace content {

using engine::Color;
using engine::Matrix4;
using engine::MeshBuilder;
using engine::MeshPtr;
using engine::Vector3;

// The one lit material of the world's meshes.
const engine::MaterialPtr& SharedLit();
Color Rgb(int r, int g, int b);
// A part for MeshBuilder::Merge: `mesh` placed at `position` with Euler `degrees`.
MeshBuilder::Part At(MeshPtr mesh, const Vector3& position, const Vector3& degrees = Vector3(0.0f));
// A child object at a local position that draws `mesh` with the shared material.
engine::GameObject* Visual(engine::Transform* parent, std::string_view name, MeshPtr mesh,
                           const Vector3& localPosition = Vector3(0.0f));

}  // namespace content
