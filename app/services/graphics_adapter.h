#pragma once

#include <QByteArray>

#include <optional>

// The graphics adapter Qt Quick would draw the window with, as its driver names it. A window on
// a software rasteriser (Mesa's llvmpipe in a virtual machine or over a remote desktop, Windows'
// Basic Render Driver) repaints the whole window on the CPU every frame; Qt Quick's own software
// renderer repaints only what changed, a few hundred pixels when a running clock ticks.
struct GraphicsAdapter {
    QByteArray name;  // for OpenGL: vendor, renderer and version
    quint32 vendorId = 0;
    quint32 deviceId = 0;
    bool cpuReported = false;  // the driver itself says it is a CPU device
};

// Opens the adapter of the platform's default graphics API and reads its name. Must run on the
// GUI thread after the application object exists and before the first window. Nothing when no
// adapter could be opened (no OpenGL at all, a broken driver). On macOS, where Qt Quick draws
// with Metal on a real GPU, no adapter is opened and a hardware one is assumed.
std::optional<GraphicsAdapter> probeGraphicsAdapter();

// Whether the adapter draws on the CPU.
bool rasterisesOnCpu(const GraphicsAdapter &adapter);
