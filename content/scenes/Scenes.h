#pragma once
namespace content {
void RegisterStartupScene();
}
