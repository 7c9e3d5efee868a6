#include "services/graphics_adapter.h"

#include <QOffscreenSurface>
#include <QtGlobal>

#if !defined(Q_OS_MACOS)
#include <QtGui/private/qrhi_p.h>
#if defined(Q_OS_WIN)
#include <QtGui/private/qrhid3d11_p.h>
#else
#include <QOpenGLContext>
#include <QtGui/private/qrhigles2_p.h>
#endif
#endif

#include <array>
#include <chrono>
#include <system_error>

namespace {

#if !defined(Q_OS_MACOS)
std::optional<GraphicsAdapter> describe(QRhi *created)
{
    const std::unique_ptr<QRhi> rhi(created);
    if (!rhi)
        return std::nullopt;
    const QRhiDriverInfo info = rhi->driverInfo();
    return GraphicsAdapter{info.deviceName, quint32(info.vendorId), quint32(info.deviceId),
                           info.deviceType == QRhiDriverInfo::CpuDevice};
}
#endif

template <typename Read>
std::future<std::optional<GraphicsAdapter>> startReading(bool threaded, Read read)
{
    if (threaded) {
        try {
            return std::async(std::launch::async, read);
        } catch (const std::system_error &) {
            // No thread to be had: read on the GUI thread when asked.
        }
    }
    return std::async(std::launch::deferred, read);
}

}  // namespace

GraphicsAdapterProbe::GraphicsAdapterProbe()
{
#if defined(Q_OS_MACOS)
    m_reading = startReading(false, [] { return std::optional(GraphicsAdapter{QByteArrayLiteral("Metal")}); });
#elif defined(Q_OS_WIN)
    m_reading = startReading(true, [] {
        QRhiD3D11InitParams params;
        return describe(QRhi::create(QRhi::D3D11, &params));
    });
#else
    m_surface.reset(QRhiGles2InitParams::newFallbackSurface());
    // The context is made on the reading thread; a platform whose OpenGL is tied to the GUI
    // thread reads there instead.
    m_reading = startReading(QOpenGLContext::supportsThreadedOpenGL(), [surface = m_surface.get()] {
        QRhiGles2InitParams params;
        params.fallbackSurface = surface;
        return describe(QRhi::create(QRhi::OpenGLES2, &params));
    });
#endif
}

GraphicsAdapterProbe::~GraphicsAdapterProbe()
{
    // The surface outlives the context made current on it; a reading never begun stays so.
    if (m_reading.valid() && m_reading.wait_for(std::chrono::seconds(0)) != std::future_status::deferred)
        m_reading.wait();
}

std::optional<GraphicsAdapter> GraphicsAdapterProbe::result()
{
    std::optional<GraphicsAdapter> adapter = m_reading.get();
    m_surface.reset();
    return adapter;
}

bool rasterisesOnCpu(const GraphicsAdapter &adapter)
{
    if (adapter.cpuReported)
        return true;
    // Windows' Basic Render Driver (WARP), whatever its name in the user's language.
    if (adapter.vendorId == 0x1414 && adapter.deviceId == 0x8c)
        return true;
    // The renderer names of the software rasterisers: Mesa's (llvmpipe, softpipe, the classic
    // swrast), Google's SwiftShader, Windows' OpenGL 1.1 and its Basic Render Driver (also under
    // WSL's D3D12 layer), Apple's.
    static constexpr std::array kNames{"llvmpipe", "softpipe", "swrast", "software rasterizer",
                                       "swiftshader", "basic render driver", "gdi generic",
                                       "apple software renderer"};
    const QByteArray name = adapter.name.toLower();
    for (const char *software : kNames) {
        if (name.contains(software))
            return true;
    }
    return false;
}
