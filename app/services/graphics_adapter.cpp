#include "services/graphics_adapter.h"

#include <QtGlobal>

#if !defined(Q_OS_MACOS)
#include <QtGui/private/qrhi_p.h>
#if defined(Q_OS_WIN)
#include <QtGui/private/qrhid3d11_p.h>
#else
#include <QOffscreenSurface>
#include <QtGui/private/qrhigles2_p.h>
#endif
#endif

#include <array>
#include <memory>

namespace {

#if !defined(Q_OS_MACOS)
GraphicsAdapter describe(const QRhi &rhi)
{
    const QRhiDriverInfo info = rhi.driverInfo();
    return GraphicsAdapter{info.deviceName, quint32(info.vendorId), quint32(info.deviceId),
                           info.deviceType == QRhiDriverInfo::CpuDevice};
}
#endif

}  // namespace

std::optional<GraphicsAdapter> probeGraphicsAdapter()
{
#if defined(Q_OS_MACOS)
    return GraphicsAdapter{QByteArrayLiteral("Metal")};
#elif defined(Q_OS_WIN)
    QRhiD3D11InitParams params;
    const std::unique_ptr<QRhi> rhi(QRhi::create(QRhi::D3D11, &params));
    if (!rhi)
        return std::nullopt;
    return describe(*rhi);
#else
    // The surface outlives the context made current on it.
    const std::unique_ptr<QOffscreenSurface> surface(QRhiGles2InitParams::newFallbackSurface());
    QRhiGles2InitParams params;
    params.fallbackSurface = surface.get();
    const std::unique_ptr<QRhi> rhi(QRhi::create(QRhi::OpenGLES2, &params));
    if (!rhi)
        return std::nullopt;
    return describe(*rhi);
#endif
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
