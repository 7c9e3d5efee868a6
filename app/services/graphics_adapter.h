#pragma once

#include <QByteArray>

#include <future>
#include <memory>
#include <optional>

class QOffscreenSurface;

// The graphics adapter Qt Quick would draw the window with, as its driver names it. A window on
// a software rasteriser (Mesa's llvmpipe in a virtual machine or over a remote desktop, Windows'
// Basic Render Driver) repaints the whole window on the CPU every frame; Qt Quick's own software
// renderer repaints only what changed: the clock's texts when a running clock ticks.
struct GraphicsAdapter {
    QByteArray name;  // for OpenGL: vendor, renderer and version
    quint32 vendorId = 0;
    quint32 deviceId = 0;
    bool cpuReported = false;  // the driver itself says it is a CPU device
};

// Opens the adapter of the platform's default graphics API and reads its name, on a thread of its
// own where the platform allows it, while the rest of start-up goes on. Direct3D's device is made
// there whole. OpenGL's context is made there too, but the offscreen surface it is made current
// on is the GUI thread's to make, and on X11 that is where the driver loads (115 ms for Mesa's
// rasteriser); a window drawn with OpenGL would load it there anyway. On macOS, where Qt Quick
// draws with Metal on a real GPU, no adapter is opened and a hardware one is assumed. Made, read
// and destroyed on the GUI thread, after the application object and before the first window.
class GraphicsAdapterProbe
{
public:
    GraphicsAdapterProbe();
    ~GraphicsAdapterProbe();
    GraphicsAdapterProbe(const GraphicsAdapterProbe &) = delete;
    GraphicsAdapterProbe &operator=(const GraphicsAdapterProbe &) = delete;

    // Waits for the reading. Nothing when no adapter could be opened (no OpenGL at all, a broken
    // driver). Once only.
    std::optional<GraphicsAdapter> result();

private:
    std::unique_ptr<QOffscreenSurface> m_surface;  // OpenGL's: made on the GUI thread
    std::future<std::optional<GraphicsAdapter>> m_reading;
};

// Whether the adapter draws on the CPU.
bool rasterisesOnCpu(const GraphicsAdapter &adapter);
