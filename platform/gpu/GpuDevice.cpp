/*
 * Implements the device over OpenGL 4.5 and EGL, either on a Qt window or off screen without any
 * surface. Create opens the GL context, sets Direct3D's conventions on it and makes the immediate
 * Context last. Buffer and texture creation checks its description first, then enters a
 * CreationScope that gives the calling thread a current context, and hands the object out only if
 * GL raised no error. A resource ends in Release, which passes it to Dispose: destroyed at once on
 * the device's thread, otherwise queued until CollectGarbage runs there. Impl holds what these
 * paths share, with one mutex for the worker contexts and another for the queue.
 */
#include "platform/gpu/GpuDevice.h"

#include "platform/gpu/GpuBlendState.h"
#include "platform/gpu/GpuBlob.h"
#include "platform/gpu/GpuBuffer.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuDepthStencilState.h"
#include "platform/gpu/GpuDriverCache.h"
#include "platform/gpu/GpuGl.h"
#include "platform/gpu/GpuInputLayout.h"
#include "platform/gpu/GpuQuery.h"
#include "platform/gpu/GpuRasterizerState.h"
#include "platform/gpu/GpuSamplerState.h"
#include "platform/gpu/GpuShader.h"
#include "platform/gpu/GpuShaderTranslate.h"
#include "platform/gpu/GpuTexture.h"
#include "platform/gpu/GpuTextureView.h"

#include <QOpenGLContext>
#include <QPointer>
#include <QSurfaceFormat>
#include <QWindow>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

namespace gpu {

namespace {
// Atomic because creation calls log from whatever thread they run on. Null sends the lines to
// stderr.
std::atomic<LogSink> g_logSink{nullptr};

// Installed by Create when the debug option is set. Notifications are dropped; everything of
// higher severity is logged, with only GL_DEBUG_TYPE_ERROR labelled as an error.
void APIENTRY OnGlDebug(GLenum, GLenum type, GLuint, GLenum severity, GLsizei, const GLchar* message,
                        const void*)
{
    if (severity == GL_DEBUG_SEVERITY_NOTIFICATION)
        return;
    LogLine("GL %s: %s", type == GL_DEBUG_TYPE_ERROR ? "error" : "message", message);
}

// A GL error raised by a creation call: out of memory or a refused argument, logged with what
// was being made.
Result TakeGlError(const char* what)
{
    // GL can hold several error flags and glGetError hands out one per call, so the loop runs
    // until none is left; otherwise the rest would be blamed on the next creation. The first error
    // decides the result: GL_OUT_OF_MEMORY becomes kErrOutOfMemory, anything else, such as
    // GL_INVALID_VALUE, becomes kErrInvalidArg.
    Result r = kOk;
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError())
        if (r == kOk) {
            r = e == GL_OUT_OF_MEMORY ? kErrOutOfMemory : kErrInvalidArg;
            LogLine("GPU: %s not created (GL error 0x%X)", what, e);
        }
    return r;
}

// An error left by an earlier draw is not this creation's: log it and start clean, so a stale
// error never fails a resource that was made.
void DropStaleGlErrors()
{
    // CreationScope calls this on the device's thread, where draws share the error flags with
    // creations.
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError())
        LogLine("GPU: earlier GL error 0x%X", e);
}
} // namespace

void SetLogSink(LogSink sink) { g_logSink = sink; }

// Formats into a fixed buffer, so a message is cut at 2047 characters. The sink receives the line
// without a newline, and the pointer is to this stack frame: a sink that keeps the text must copy
// it before returning.
void LogLine(const char* format, ...)
{
    char line[2048];
    std::va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    // The sink is loaded once into a local, so a SetLogSink(nullptr) on another thread between the
    // test and the call cannot make this call a null pointer.
    if (LogSink sink = g_logSink.load())
        sink(line);
    else
        std::fprintf(stderr, "%s\n", line);
}

// Returns null for every code not in the list, so a caller must test the result before printing
// it.
const char* ResultText(Result r)
{
    switch (static_cast<uint32_t>(r)) {
    case 0x80004005u: return "Unspecified error";
    case 0x8007000Eu: return "Not enough memory resources are available to complete this operation.";
    case 0x80070057u: return "The parameter is incorrect.";
    case 0x887A0001u: return "The application made a call that is invalid.";
    case 0x887A0002u: return "The object was not found.";
    case 0x887A0005u: return "The GPU device instance has been suspended.";
    case 0x887A0006u: return "The GPU will not respond to more commands, most likely because of an invalid command passed by the calling application.";
    case 0x887A0007u: return "The GPU will not respond to more commands, most likely because some other application submitted invalid commands.";
    case 0x887A0020u: return "An internal issue prevented the driver from carrying out the specified operation.";
    default: return nullptr;
    }
}

// Bytes of one texel. Block-compressed and unknown formats give 0, since they have no size per
// texel; code that divides a row pitch by this value has to test for 0 first.
uint32_t FormatBytes(Format f)
{
    switch (f) {
    case Format::R32G32B32A32_Float: return 16;
    case Format::R32G32B32_Float: return 12;
    case Format::R16G16B16A16_Float:
    case Format::R32G32_Float: return 8;
    case Format::R11G11B10_Float:
    case Format::B8G8R8A8_Unorm_Srgb:
    case Format::R10G10B10A2_Unorm:
    case Format::R8G8B8A8_Unorm:
    case Format::R8G8B8A8_Unorm_Srgb:
    case Format::R8G8B8A8_Uint:
    case Format::R16G16_Float:
    case Format::R32_Typeless:
    case Format::D32_Float:
    case Format::R32_Float:
    case Format::R32_Uint:
    case Format::R24G8_Typeless:
    case Format::D24_Unorm_S8_Uint:
    case Format::R24_Unorm_X8_Typeless:
    case Format::B8G8R8A8_Unorm: return 4;
    case Format::R16_Typeless:
    case Format::R16_Float:
    case Format::D16_Unorm:
    case Format::R16_Unorm:
    case Format::R16_Uint: return 2;
    case Format::R8_Unorm: return 1;
    default: return 0;
    }
}

// Fills the internal format, then the client format and type for uploads, then the depth, stencil
// and compressed flags. On false *out is left untouched, and the creation calls use that answer as
// their test for a supported format. Compressed entries have 0 for client format and type, because
// their uploads pass the internal format instead.
bool GlFormatOf(Format f, GlFormat* out)
{
    switch (f) {
    case Format::R32G32B32A32_Float: *out = {GL_RGBA32F, GL_RGBA, GL_FLOAT}; return true;
    case Format::R32G32B32_Float: *out = {GL_RGB32F, GL_RGB, GL_FLOAT}; return true;
    case Format::R16G16B16A16_Float: *out = {GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT}; return true;
    case Format::R32G32_Float: *out = {GL_RG32F, GL_RG, GL_FLOAT}; return true;
    // The _REV type puts red in the lowest ten bits and alpha in the top two, which is Direct3D's
    // layout of this format.
    case Format::R10G10B10A2_Unorm: *out = {GL_RGB10_A2, GL_RGBA, GL_UNSIGNED_INT_2_10_10_10_REV}; return true;
    case Format::R8G8B8A8_Unorm: *out = {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE}; return true;
    case Format::R8G8B8A8_Unorm_Srgb: *out = {GL_SRGB8_ALPHA8, GL_RGBA, GL_UNSIGNED_BYTE}; return true;
    case Format::R8G8B8A8_Uint: *out = {GL_RGBA8UI, GL_RGBA_INTEGER, GL_UNSIGNED_BYTE}; return true;
    case Format::R16G16_Float: *out = {GL_RG16F, GL_RG, GL_HALF_FLOAT}; return true;
    case Format::R32_Float: *out = {GL_R32F, GL_RED, GL_FLOAT}; return true;
    case Format::R32_Uint: *out = {GL_R32UI, GL_RED_INTEGER, GL_UNSIGNED_INT}; return true;
    case Format::R16_Float: *out = {GL_R16F, GL_RED, GL_HALF_FLOAT}; return true;
    case Format::R16_Unorm: *out = {GL_R16, GL_RED, GL_UNSIGNED_SHORT}; return true;
    case Format::R16_Uint: *out = {GL_R16UI, GL_RED_INTEGER, GL_UNSIGNED_SHORT}; return true;
    case Format::R8_Unorm: *out = {GL_R8, GL_RED, GL_UNSIGNED_BYTE}; return true;
    // Storage is plain RGBA8; only the client order differs. The bytes 10 20 30 FF in memory are
    // read as blue 10, green 20, red 30, so GL reorders them during the upload and shaders see the
    // channels in their usual places.
    case Format::B8G8R8A8_Unorm: *out = {GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE}; return true;
    case Format::B8G8R8A8_Unorm_Srgb: *out = {GL_SRGB8_ALPHA8, GL_BGRA, GL_UNSIGNED_BYTE}; return true;
    case Format::R11G11B10_Float: *out = {GL_R11F_G11F_B10F, GL_RGB, GL_UNSIGNED_INT_10F_11F_11F_REV}; return true;
    // Block-compressed (S3TC and RGTC; the S3TC numbers are those of the extensions).
    case Format::BC1_Unorm: *out = {0x83F1, 0, 0, false, false, true}; return true;
    case Format::BC1_Unorm_Srgb: *out = {0x8C4D, 0, 0, false, false, true}; return true;
    case Format::BC2_Unorm: *out = {0x83F2, 0, 0, false, false, true}; return true;
    case Format::BC2_Unorm_Srgb: *out = {0x8C4E, 0, 0, false, false, true}; return true;
    case Format::BC3_Unorm: *out = {0x83F3, 0, 0, false, false, true}; return true;
    case Format::BC3_Unorm_Srgb: *out = {0x8C4F, 0, 0, false, false, true}; return true;
    case Format::BC4_Unorm: *out = {GL_COMPRESSED_RED_RGTC1, 0, 0, false, false, true}; return true;
    case Format::BC5_Unorm: *out = {GL_COMPRESSED_RG_RGTC2, 0, 0, false, false, true}; return true;
    // Depth: typeless storage is the depth format; its views pick depth or colour reading.
    case Format::R24G8_Typeless:
    case Format::D24_Unorm_S8_Uint:
    case Format::R24_Unorm_X8_Typeless:
        *out = {GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8, true, true};
        return true;
    case Format::R32_Typeless:
    case Format::D32_Float: *out = {GL_DEPTH_COMPONENT32F, GL_DEPTH_COMPONENT, GL_FLOAT, true}; return true;
    case Format::R16_Typeless:
    case Format::D16_Unorm: *out = {GL_DEPTH_COMPONENT16, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, true}; return true;
    default: return false;
    }
}

// The GLSL layout qualifier for a format used as a storage image, or null when it has none here.
// MakeView relies on the null to refuse unordered-access views of such formats.
const char* ImageFormatName(Format f)
{
    switch (f) {
    case Format::R32G32B32A32_Float: return "rgba32f";
    case Format::R16G16B16A16_Float: return "rgba16f";
    case Format::R32G32_Float: return "rg32f";
    case Format::R16G16_Float: return "rg16f";
    case Format::R11G11B10_Float: return "r11f_g11f_b10f";
    case Format::R10G10B10A2_Unorm: return "rgb10_a2";
    case Format::R8G8B8A8_Unorm: return "rgba8";
    case Format::R8G8B8A8_Uint: return "rgba8ui";
    case Format::R32_Float: return "r32f";
    case Format::R16_Float: return "r16f";
    case Format::R16_Unorm: return "r16";
    case Format::R8_Unorm: return "r8";
    case Format::R32_Uint: return "r32ui";
    case Format::R16_Uint: return "r16ui";
    default: return nullptr;
    }
}

// For cubes arraySize counts faces: 6 is one cube map, 12 is an array of two cubes. The cube flag
// is tested first, since a cube's six faces would otherwise pass for a plain array. Both texture
// creators choose their storage call from this answer.
GLenum GlTextureTarget(const TextureDesc& desc)
{
    if (desc.miscFlags & kMiscTextureCube)
        return desc.arraySize == 6 ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_CUBE_MAP_ARRAY;
    return desc.arraySize > 1 ? GL_TEXTURE_2D_ARRAY : GL_TEXTURE_2D;
}

// The table is indexed by the enumerator's value, so its order has to follow Comparison, and a new
// enumerator needs an entry here.
GLenum GlCompare(Comparison c)
{
    static const GLenum table[] = {GL_NEVER, GL_LESS, GL_EQUAL, GL_LEQUAL, GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
    return table[static_cast<uint32_t>(c)];
}

// workerMutex guards the two worker lists, workersBeingMade and poolShortLogged; garbageMutex
// guards garbage alone. The present fields have no lock, so Present, ComparePresents and
// PresentedSame belong on one thread.
struct Device::Impl
{
    // On screen the display, context and config are borrowed from Qt, which destroys the context
    // itself; off screen the device created the context and destroys it.
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    EGLConfig config = nullptr; // EGL_NO_CONFIG_KHR off screen
    bool ownsDisplay = false;
    // The list the main context was accepted with, kept because worker contexts are created from
    // it: EGL refuses to share between contexts whose reset notification strategies differ.
    std::vector<EGLint> contextAttribs;
    // True only off screen, when the context was created with reset notification. Without it
    // GetDeviceRemovedReason does not ask GL.
    bool robust = false;
    // Sticky: once a loss reason is stored, GetDeviceRemovedReason keeps returning it.
    Result lost = kOk;

    // Owned, and deleted in ~Device. Null means the device runs off screen, which OnScreen,
    // Present and the destructor test.
    QOpenGLContext* qtContext = nullptr;
    // Null once the window is gone: the device may outlive the window it drew on.
    QPointer<QWindow> window;

    std::mutex workerMutex;
    std::condition_variable workerReturned;
    // Contexts not lent at the moment. Every context made is also in allWorkers, lent or not, so
    // that the destructor can find them all.
    std::vector<EGLContext> freeWorkers;
    std::vector<EGLContext> allWorkers;
    // Contexts being created while the mutex is released. They count towards the limit, so threads
    // arriving at the same time cannot push the pool past kWorkerContexts.
    uint32_t workersBeingMade = 0;
    bool poolShortLogged = false;

    std::mutex garbageMutex;
    // Resources whose last reference went away off the device's thread. Nobody else refers to
    // them; they wait here for their GL names to be deleted.
    std::vector<Resource*> garbage;

    // Atomic because views may be created on several threads at once.
    std::atomic<uint64_t> serial{0};
    unsigned presentFbo = 0;
    // What the last presents showed, to tell a picture that stands still (PresentedSame).
    std::vector<uint64_t> presentPixels;
    // Hash of the last compared picture, meaningful only while presentHashed is true.
    uint64_t presentHash = 0;
    uint64_t presents = 0;
    bool presentSame = false;
    bool comparePresents = false;
    // Whether presentHash is the picture of the last present (not one before a present that
    // was not compared).
    bool presentHashed = false;

    // Tells the thread by its current context, not by a thread id. eglGetCurrentContext answers
    // for the client API bound to the thread, so OpenGL must be bound before asking; with another
    // API bound even the device's own thread would get false.
    bool OnDeviceThread() const { return eglGetCurrentContext() == context; }

    // A shared context for a creation off the device's thread. At most kWorkerContexts exist;
    // when all are lent, the caller waits, which is short: a borrower only creates one object.
    // The calling thread must have the OpenGL API bound. EGL_NO_CONTEXT (logged) only when no
    // context can be made at all.
    EGLContext TakeWorker()
    {
        std::unique_lock lock(workerMutex);
        for (;;) {
            if (!freeWorkers.empty()) {
                const EGLContext c = freeWorkers.back();
                freeWorkers.pop_back();
                return c;
            }
            // Counts finished and unfinished contexts together: with one place left and a thread
            // already filling it, the next thread waits instead of creating one too many.
            if (allWorkers.size() + workersBeingMade < kWorkerContexts) {
                ++workersBeingMade;
                // The mutex is released during the driver call so that other threads can still
                // return and borrow contexts meanwhile. The EGL error is read directly after the
                // creation, because the next EGL call on this thread replaces it.
                lock.unlock();
                const EGLContext c = eglCreateContext(display, config, context, contextAttribs.data());
                const EGLint error = eglGetError();
                lock.lock();
                --workersBeingMade;
                if (c != EGL_NO_CONTEXT) {
                    allWorkers.push_back(c);
                    return c;
                }
                // Waiters may have counted on this one.
                workerReturned.notify_all();
                // Giving up is right only when no context exists and none is being made, for then
                // no GiveBackWorker could ever wake this thread. Otherwise a lent context will
                // come back and the thread waits for it.
                if (allWorkers.empty() && workersBeingMade == 0) {
                    LogLine("GPU: no worker context (EGL error 0x%X)", error);
                    return EGL_NO_CONTEXT;
                }
                if (!poolShortLogged) {
                    poolShortLogged = true;
                    LogLine("GPU: no further worker context (EGL error 0x%X); waiting for one in use", error);
                }
            }
            // wait drops the mutex while asleep. After waking, the loop looks at the pool from the
            // start, since wakeups can be spurious and another thread may have taken the context
            // first.
            workerReturned.wait(lock);
        }
    }
    // The context must not be current on the calling thread any more, because EGL allows a context
    // to be current on one thread at a time and the next borrower binds it at once.
    void GiveBackWorker(EGLContext c)
    {
        {
            std::lock_guard lock(workerMutex);
            freeWorkers.push_back(c);
        }
        // Notified after the lock is released, so the woken thread does not run straight into a
        // held mutex.
        workerReturned.notify_one();
    }
};

namespace {
// Makes a creation call safe off the device's thread: borrows a shared context for the scope
// and, at its end, waits for the GPU so the object is complete for every context.
//
// EGL state is per thread and the scope leaves the thread's as it found it. The bound client
// API matters: a fresh thread starts with OpenGL ES, where eglCreateContext refuses our desktop
// attributes and eglGetCurrentContext does not see the device's context, so the scope binds
// OpenGL for its duration. A thread that had no context current (a task scheduler's worker) is
// handed back with eglReleaseThread: worker threads that still hold EGL state when the process
// ends free it while the EGL libraries tear theirs down, and the heap gets freed twice.
class CreationScope
{
public:
    // what names the object for the log line when no context can be had. A caller must test
    // Failed() before its first GL call.
    CreationScope(Device::Impl& impl, const char* what) : m_impl(impl)
    {
        // All of this is read before eglBindAPI below, because the current context and surfaces
        // are reported for the bound API and would otherwise be those of OpenGL, not the ones to
        // restore.
        m_api = eglQueryAPI();
        m_context = eglGetCurrentContext();
        m_display = eglGetCurrentDisplay();
        m_draw = eglGetCurrentSurface(EGL_DRAW);
        m_read = eglGetCurrentSurface(EGL_READ);
        if (m_api != EGL_OPENGL_API)
            eglBindAPI(EGL_OPENGL_API);
        // The device's thread works in its own context. m_worker stays empty, so the destructor
        // neither finishes the GPU nor switches contexts.
        if (impl.OnDeviceThread()) {
            DropStaleGlErrors();
            return;
        }
        m_worker = impl.TakeWorker();
        // A context that cannot be made current goes straight back to the pool; keeping it would
        // shrink the pool for good and could leave other threads waiting.
        if (m_worker != EGL_NO_CONTEXT &&
            !eglMakeCurrent(impl.display, EGL_NO_SURFACE, EGL_NO_SURFACE, m_worker)) {
            LogLine("GPU: worker context not current (EGL error 0x%X)", eglGetError());
            impl.GiveBackWorker(m_worker);
            m_worker = EGL_NO_CONTEXT;
        }
        m_failed = m_worker == EGL_NO_CONTEXT;
        if (m_failed)
            LogLine("GPU: %s not created: no context on this thread", what);
    }
    ~CreationScope()
    {
        // The order matters: finish while the worker is still current, then unbind it, and only
        // then return it, as another thread may bind it the moment it is back in the pool.
        if (m_worker != EGL_NO_CONTEXT) {
            glFinish();
            if (!eglMakeCurrent(m_impl.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT))
                LogLine("GPU: worker context not released (EGL error 0x%X)", eglGetError());
            m_impl.GiveBackWorker(m_worker);
        }
        // eglReleaseThread also resets the thread's bound API, so this path has no API to restore.
        if (m_context == EGL_NO_CONTEXT) {
            eglReleaseThread();
            return;
        }
        if (m_api != EGL_OPENGL_API)
            eglBindAPI(m_api);
        // Only a thread that borrowed a worker had its context replaced; on the device's thread
        // the context never changed, and binding it again would be wasted work.
        if (m_worker != EGL_NO_CONTEXT && !eglMakeCurrent(m_display, m_draw, m_read, m_context))
            LogLine("GPU: the thread's own context not current again (EGL error 0x%X)", eglGetError());
    }
    bool Failed() const { return m_failed; }

private:
    Device::Impl& m_impl;
    // What was current on the thread before.
    EGLenum m_api = EGL_NONE;
    EGLContext m_context = EGL_NO_CONTEXT;
    EGLDisplay m_display = EGL_NO_DISPLAY;
    EGLSurface m_draw = EGL_NO_SURFACE, m_read = EGL_NO_SURFACE;
    // Empty both on the device's thread and after a failure; m_failed tells the two apart.
    EGLContext m_worker = EGL_NO_CONTEXT;
    bool m_failed = false;
};

// Picks the EGL display for an off-screen device: Mesa's software device when asked for and
// present, otherwise the surfaceless platform. Without the platform extension only EGL's default
// display remains.
EGLDisplay OpenDisplay(bool software)
{
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay)
        return eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (software) {
        auto queryDevices = reinterpret_cast<PFNEGLQUERYDEVICESEXTPROC>(eglGetProcAddress("eglQueryDevicesEXT"));
        auto queryDeviceString = reinterpret_cast<PFNEGLQUERYDEVICESTRINGEXTPROC>(
            eglGetProcAddress("eglQueryDeviceStringEXT"));
        EGLDeviceEXT devices[16];
        EGLint count = 0;
        if (queryDevices && queryDeviceString && queryDevices(16, devices, &count)) {
            for (EGLint i = 0; i < count; ++i) {
                const char* ext = queryDeviceString(devices[i], EGL_EXTENSIONS);
                // The first device whose extension list contains Mesa's software marker is taken.
                // At most 16 devices are looked at, the size of the array above.
                if (ext && std::strstr(ext, "EGL_MESA_device_software"))
                    return getPlatformDisplay(EGL_PLATFORM_DEVICE_EXT, devices[i], nullptr);
            }
        }
        // A missing software device is no failure. Create sets the adapter's software flag from
        // the renderer's name, so it describes what was really opened.
        LogLine("GPU: no software device, using the default one");
    }
    // The surfaceless platform needs no window system, which fits the EGL_NO_SURFACE passed
    // wherever the off-screen context is made current.
    return getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}

// Builds the name and value pairs for eglCreateContext. The robust pairs make a GPU reset lose the
// context and be reported, which glGetGraphicsResetStatus needs to give a reason.
std::vector<EGLint> ContextAttribs(bool robust, bool debug)
{
    std::vector<EGLint> a = {EGL_CONTEXT_MAJOR_VERSION, 4, EGL_CONTEXT_MINOR_VERSION, 5,
                             EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT};
    if (robust) {
        a.insert(a.end(), {EGL_CONTEXT_OPENGL_ROBUST_ACCESS, EGL_TRUE,
                           EGL_CONTEXT_OPENGL_RESET_NOTIFICATION_STRATEGY, EGL_LOSE_CONTEXT_ON_RESET});
    }
    if (debug)
        a.insert(a.end(), {EGL_CONTEXT_OPENGL_DEBUG, EGL_TRUE});
    // EGL reads pairs up to EGL_NONE, so anything added after it would be ignored.
    a.push_back(EGL_NONE);
    return a;
}

// Only text is lowered, so word has to be given in lower case. The lambda takes unsigned char
// because tolower is undefined for negative values.
bool Contains(const std::string& text, const char* word)
{
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower.find(word) != std::string::npos;
}
} // namespace

// The count left is kept in a local because Dispose may delete this object before the return.
// Without a device there is no GL object to take care of, and the resource is deleted on the spot.
uint32_t Resource::Release()
{
    const uint32_t left = --m_refs;
    if (left == 0) {
        if (m_device)
            m_device->Dispose(this);
        else
            delete this;
    }
    return left;
}

Blob* Blob::Create(const void* data, size_t size)
{
    Blob* b = new Blob();
    b->m_bytes.resize(size);
    // Both tests are needed: memcpy must not get a null pointer, even for zero bytes. With null
    // data the blob still gets its full size.
    if (data && size)
        std::memcpy(b->m_bytes.data(), data, size);
    return b;
}

// The view holds a reference on its texture, so the storage lives at least as long as the last
// view on it. The destructor drops it, which can destroy the texture in turn.
TextureView::TextureView(Device* d, Kind k, Format f, Texture2D* t, uint64_t serial, uint32_t mip)
    : Resource(d), m_kind(k), m_format(f), m_texture(t), m_serial(serial), m_mip(mip)
{
    t->AddRef();
}
TextureView::~TextureView() { m_texture->Release(); }
// Only a view of part of a texture has a GL name of its own. A whole-texture view has 0 and
// borrows the texture's name, which must not be deleted here.
void TextureView::DestroyGl()
{
    if (m_glView)
        glDeleteTextures(1, &m_glView);
}
unsigned TextureView::GlName() const { return m_glView ? m_glView : m_texture->GlName(); }
// Narrows the view to some array items and levels. The view takes over glView and deletes it in
// DestroyGl; with 0, GlName goes on answering with the texture's name.
void TextureView::SetPart(uint32_t firstSlice, uint32_t sliceCount, uint32_t mipCount, unsigned glView)
{
    m_firstSlice = firstSlice;
    m_sliceCount = sliceCount;
    m_mipCount = mipCount;
    m_glView = glView;
}

// m_counter holds the hidden count and exists only for structured buffers with unordered access.
void Buffer::DestroyGl()
{
    glDeleteBuffers(1, &m_name);
    if (m_counter)
        glDeleteBuffers(1, &m_counter);
}
void Texture2D::DestroyGl() { glDeleteTextures(1, &m_name); }
void SamplerState::DestroyGl() { glDeleteSamplers(1, &m_name); }
// The programs in m_variants are separate GL programs owned by this shader, so each is deleted
// along with the main one.
void Shader::DestroyGl()
{
    glDeleteProgram(m_program);
    for (auto& [formats, program] : m_variants)
        glDeleteProgram(program);
}
// CreateInputLayout makes no vertex array, so m_vao may still be 0. Vertex arrays are not shared
// between GL contexts, one reason why destruction is left to the device's thread.
void InputLayout::DestroyGl()
{
    if (m_vao)
        glDeleteVertexArrays(1, &m_vao);
}
void Query::DestroyGl()
{
    if (m_occlusion)
        glDeleteQueries(1, &m_occlusion);
    if (m_sync)
        glDeleteSync(static_cast<GLsync>(m_sync));
}

Device::Device() : m_impl(std::make_unique<Impl>()) {}

// An early return destroys the half-built device, so ~Device has to cope with a missing GL context
// and a null m_context. Returns that set no result of their own report kErrFail.
std::unique_ptr<Device> Device::Create(const DeviceOptions& options, Result* result)
{
    std::unique_ptr<Device> device(new Device());
    Impl& impl = *device->m_impl;
    *result = kErrFail;
    // Placed before any context is created, with SettleDriverShaderCache following once one is
    // current; keep the pair around the context creation.
    PrepareDriverShaderCache();
    if (options.qtWindow) {
        // On screen: the window's own context (EGL under xcb with QT_XCB_GL_INTEGRATION=xcb_egl),
        // which worker contexts can share.
        impl.window = static_cast<QWindow*>(options.qtWindow);
        QSurfaceFormat format;
        format.setVersion(4, 5);
        format.setProfile(QSurfaceFormat::CoreProfile);
        // The window only receives a colour blit from the back buffer, so a depth buffer of its
        // own would be unused memory.
        format.setDepthBufferSize(0);
        if (options.debug)
            format.setOption(QSurfaceFormat::DebugContext);
        impl.qtContext = new QOpenGLContext();
        impl.qtContext->setFormat(format);
        if (!impl.qtContext->create() || !impl.qtContext->makeCurrent(impl.window)) {
            LogLine("GPU: the window has no OpenGL 4.5 core context");
            return nullptr;
        }
        // Null when Qt made the context through something other than EGL, such as GLX. The worker
        // contexts need the EGL handles to share with it.
        auto* egl = impl.qtContext->nativeInterface<QNativeInterface::QEGLContext>();
        if (!egl) {
            LogLine("GPU: the window's context is not EGL; set QT_XCB_GL_INTEGRATION=xcb_egl");
            return nullptr;
        }
        impl.display = egl->display();
        impl.context = egl->nativeContext();
        impl.config = egl->config();
        // Not robust, because Qt's context was requested without reset notification and the
        // workers have to match it. impl.robust stays false for the same reason.
        impl.contextAttribs = ContextAttribs(false, options.debug);
    } else {
        impl.display = OpenDisplay(options.software);
        EGLint major = 0, minor = 0;
        if (impl.display == EGL_NO_DISPLAY || !eglInitialize(impl.display, &major, &minor)) {
            LogLine("GPU: no EGL display (EGL error 0x%X)", eglGetError());
            *result = kErrNotFound;
            return nullptr;
        }
        impl.ownsDisplay = true;
        eglBindAPI(EGL_OPENGL_API);
        // The context never draws to an EGL surface, so it needs no framebuffer configuration.
        impl.config = EGL_NO_CONFIG_KHR;
        // Reset notification is wanted but not required: the second round asks for a plain
        // context. contextAttribs is left holding the list that succeeded, for the workers to
        // reuse.
        for (bool robust : {true, false}) {
            impl.contextAttribs = ContextAttribs(robust, options.debug);
            impl.context = eglCreateContext(impl.display, impl.config, EGL_NO_CONTEXT, impl.contextAttribs.data());
            if (impl.context != EGL_NO_CONTEXT) {
                impl.robust = robust;
                break;
            }
        }
        if (impl.context == EGL_NO_CONTEXT) {
            LogLine("GPU: no OpenGL 4.5 core context (EGL error 0x%X)", eglGetError());
            *result = kErrNotFound;
            return nullptr;
        }
        if (!eglMakeCurrent(impl.display, EGL_NO_SURFACE, EGL_NO_SURFACE, impl.context)) {
            LogLine("GPU: context not current (EGL error 0x%X)", eglGetError());
            return nullptr;
        }
    }

    // Both branches above have left the new context current on this thread, and the GL calls from
    // here on depend on that.
    SettleDriverShaderCache();

    // Direct3D's conventions: window row 0 at the top, depth 0..1 in clip space.
    glClipControl(GL_UPPER_LEFT, GL_ZERO_TO_ONE);
    // Makes GL encode writes to sRGB targets, as Direct3D does for sRGB views; linear formats are
    // unaffected. Present switches it off around its blit.
    glEnable(GL_FRAMEBUFFER_SRGB);
    // Filters across the edges between cube faces; without it seams show at the borders, most of
    // all in small levels.
    glEnable(GL_TEXTURE_CUBE_MAP_SEAMLESS);
    glEnable(GL_PROGRAM_POINT_SIZE);
    if (options.debug) {
        glEnable(GL_DEBUG_OUTPUT);
        // Synchronous output is not enabled, so the driver may call OnGlDebug later than the
        // faulty call and from a thread of its own. The callback belongs to this context only; the
        // workers have none.
        glDebugMessageCallback(OnGlDebug, nullptr);
    }

    AdapterInfo& a = device->m_adapter;
    a.vendor = reinterpret_cast<const char*>(glGetString(GL_VENDOR));
    a.renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    a.version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // Judged by the renderer's name and not by options.software, because the default driver can be
    // a software one too. CreateSamplerState reads the flag to decide about anisotropic filtering.
    a.software = Contains(a.renderer, "llvmpipe") || Contains(a.renderer, "softpipe") ||
                 Contains(a.renderer, "swrast");
    glGetIntegerv(GL_MAJOR_VERSION, &a.majorVersion);
    glGetIntegerv(GL_MINOR_VERSION, &a.minorVersion);
    // Compute programs came with OpenGL 4.3; a driver may still offer no invocations at all.
    GLint invocations = 0;
    if (a.majorVersion > 4 || (a.majorVersion == 4 && a.minorVersion >= 3))
        glGetIntegerv(GL_MAX_COMPUTE_WORK_GROUP_INVOCATIONS, &invocations);
    a.computeShaders = invocations > 0;
    // Made last, when GL is current and the adapter data is filled in.
    device->m_context = std::make_unique<Context>(device.get());
    *result = kOk;
    return device;
}

// Resources keep a plain pointer to the device, so their last Release must come before this. No
// creation may still run on another thread either, since the worker contexts are destroyed whether
// lent or not.
Device::~Device()
{
    Impl& impl = *m_impl;
    // GL deletes act on the current context, so it is bound first. Then the immediate context
    // goes, then the queued resources, and the GL contexts last.
    MakeCurrent();
    m_context.reset();
    CollectGarbage();
    if (impl.presentFbo)
        glDeleteFramebuffers(1, &impl.presentFbo);
    for (EGLContext c : impl.allWorkers)
        eglDestroyContext(impl.display, c);
    // Qt owns the EGL context behind its object, so deleting the object is enough; destroying
    // impl.context here as well would free it twice.
    if (impl.qtContext) {
        impl.qtContext->doneCurrent();
        delete impl.qtContext;
        return;
    }
    // Unbound first, because EGL only marks a current context for deletion and frees it once it is
    // no longer current.
    eglMakeCurrent(impl.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(impl.display, impl.context);
    // The display stays initialised: EGL displays are process-wide, and terminating one that
    // another device of this process still uses would end that device too.
}

bool Device::OnScreen() const { return m_impl->qtContext != nullptr; }

// Reached from Release when the last reference is gone, on any thread.
void Device::Dispose(Resource* r)
{
    if (m_impl->OnDeviceThread()) {
        r->DestroyGl();
        delete r;
        return;
    }
    // This thread does not have the device's context, so the GL names cannot be deleted here; the
    // object waits for CollectGarbage.
    std::lock_guard lock(m_impl->garbageMutex);
    m_impl->garbage.push_back(r);
}

// Must run with the device's context current, as DestroyGl calls GL directly.
void Device::CollectGarbage()
{
    std::vector<Resource*> items;
    {
        // The list is swapped out so that no destructor runs under the mutex. Deleting a view can
        // release the last reference to its texture and enter Dispose again; on this thread that
        // destroys the texture at once, in the same pass.
        std::lock_guard lock(m_impl->garbageMutex);
        items.swap(m_impl->garbage);
    }
    for (Resource* r : items) {
        r->DestroyGl();
        delete r;
    }
}

// The first serial is 1. Two views never get the same one, even when the second is allocated at
// the address of the first.
uint64_t Device::NextSerial() { return ++m_impl->serial; }

Result Device::CreateBuffer(const BufferDesc& desc, const void* initialData, Buffer** out)
{
    *out = nullptr;
    // Immutable storage cannot be filled later, so it must come with data. Checked before the
    // scope, so a refused description never borrows a worker context.
    if (desc.byteWidth == 0 || (desc.usage == Usage::Immutable && !initialData)) {
        LogLine("GPU: buffer not created: %s", desc.byteWidth == 0 ? "no size" : "immutable without data");
        return kErrInvalidArg;
    }
    CreationScope scope(*m_impl, "buffer");
    if (scope.Failed())
        return kErrFail;
    auto* b = new Buffer(this, desc);
    glCreateBuffers(1, &b->m_name);
    // The usage fixes what the processor may do later: immutable storage allows neither mapping
    // nor updates, staging allows mapping both ways, and the default case allows only updates
    // through glNamedBufferSubData.
    switch (desc.usage) {
    case Usage::Immutable:
        glNamedBufferStorage(b->m_name, desc.byteWidth, initialData, 0);
        break;
    case Usage::Dynamic:
        // Mutable storage, so a discarding map can orphan it.
        glNamedBufferData(b->m_name, desc.byteWidth, initialData, GL_DYNAMIC_DRAW);
        break;
    case Usage::Staging:
        glNamedBufferStorage(b->m_name, desc.byteWidth, initialData,
                             GL_MAP_READ_BIT | GL_MAP_WRITE_BIT | GL_DYNAMIC_STORAGE_BIT);
        break;
    default:
        glNamedBufferStorage(b->m_name, desc.byteWidth, initialData, GL_DYNAMIC_STORAGE_BIT);
        break;
    }
    // The hidden counter is a second buffer holding one 32-bit value that starts at 0. Both flags
    // are required; a structured buffer that is only read gets none.
    if ((desc.miscFlags & kMiscBufferStructured) && (desc.bindFlags & kBindUnorderedAccess)) {
        const uint32_t zero = 0;
        glCreateBuffers(1, &b->m_counter);
        glNamedBufferStorage(b->m_counter, sizeof zero, &zero, GL_DYNAMIC_STORAGE_BIT);
    }
    // The object was never handed out, so it is destroyed directly instead of through Release. The
    // scope's context is still current here, which DestroyGl needs.
    if (Result r = TakeGlError("buffer"); Failed(r)) {
        b->DestroyGl();
        delete b;
        return r;
    }
    *out = b;
    return kOk;
}

Result Device::CreateTexture2D(const TextureDesc& desc, const void* initialData, uint32_t rowPitch,
                               Texture2D** out)
{
    *out = nullptr;
    GlFormat gf;
    // Arrays and cubes start empty (compute programs and copies fill them); initial data is
    // for single textures.
    const bool cube = (desc.miscFlags & kMiscTextureCube) != 0;
    // True for everything with more than one layer, a single cube included.
    const bool layered = desc.arraySize != 1 || cube;
    // Layered textures take no initial data, no depth format and no staging use. A cube must be
    // square with whole sets of six faces: 12 layers pass as two cubes, 7 are refused.
    if (desc.width == 0 || desc.height == 0 || desc.arraySize == 0 || desc.arraySize > 2048 || desc.samples != 1 ||
        desc.mipLevels == 0 || !GlFormatOf(desc.format, &gf) ||
        (layered && (initialData || gf.depth || desc.usage == Usage::Staging)) ||
        (cube && (desc.arraySize % 6 != 0 || desc.width != desc.height))) {
        LogLine("GPU: texture %ux%u of format %u not created: not a description the device supports",
                desc.width, desc.height, unsigned(desc.format));
        return kErrInvalidArg;
    }
    CreationScope scope(*m_impl, "texture");
    if (scope.Failed())
        return kErrFail;
    auto* t = new Texture2D(this, desc);
    // 16-bit and 32-bit typeless formats are colour unless they are bound as depth.
    if (!(desc.bindFlags & kBindDepthStencil)) {
        if (desc.format == Format::R16_Typeless)
            GlFormatOf(Format::R16_Unorm, &gf);
        else if (desc.format == Format::R32_Typeless)
            GlFormatOf(Format::R32_Float, &gf);
    }
    const GLenum target = GlTextureTarget(desc);
    glCreateTextures(target, 1, &t->m_name);
    // The 2D call allocates all six faces of a single cube by itself. Arrays go through the 3D
    // call, where arraySize is the number of layers and, for cube arrays, the number of faces.
    if (target == GL_TEXTURE_2D || target == GL_TEXTURE_CUBE_MAP)
        glTextureStorage2D(t->m_name, desc.mipLevels, gf.internal, desc.width, desc.height);
    else
        glTextureStorage3D(t->m_name, desc.mipLevels, gf.internal, desc.width, desc.height, desc.arraySize);
    // GL's default top level is 1000; this ends the chain at the last level allocated, so 4 levels
    // give 3.
    if (desc.mipLevels > 1)
        glTextureParameteri(t->m_name, GL_TEXTURE_MAX_LEVEL, GLint(desc.mipLevels - 1));
    // A combined format can be sampled as depth or as stencil, not both at once; shaders get
    // depth.
    if (gf.stencil)
        glTextureParameteri(t->m_name, GL_DEPTH_STENCIL_TEXTURE_MODE, GL_DEPTH_COMPONENT);
    // Integer textures cannot be filtered: with GL's default linear filter they are incomplete
    // and every read without a point sampler gives 0 (programs read them with Load).
    if (gf.format == GL_RED_INTEGER || gf.format == GL_RG_INTEGER || gf.format == GL_RGBA_INTEGER) {
        glTextureParameteri(t->m_name, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTextureParameteri(t->m_name, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    if (initialData) {
        // GL counts the row length in texels, the caller's pitch is in bytes: 1024 bytes at 4
        // bytes per texel are 256. A pitch of 0 means tightly packed rows. Only level 0 is filled.
        const uint32_t bpp = FormatBytes(desc.format);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, rowPitch && bpp ? rowPitch / bpp : 0);
        glTextureSubImage2D(t->m_name, 0, 0, 0, desc.width, desc.height, gf.format, gf.type, initialData);
        // The row length is context state and would skew every later upload if it stayed set.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    }
    // The processor's copy that a map hands out, with tightly packed rows. The cast makes the
    // product 64 bits wide, so large sizes do not wrap at 32.
    if (desc.usage == Usage::Staging)
        t->m_staging.resize(size_t(desc.width) * desc.height * FormatBytes(desc.format));
    if (Result r = TakeGlError("texture"); Failed(r)) {
        t->DestroyGl();
        delete t;
        return r;
    }
    *out = t;
    return kOk;
}

// Unlike CreateTexture2D this takes data for arrays and cubes and for every level, but refuses
// depth formats and staging textures. data must hold arraySize times mipLevels entries.
Result Device::CreateTexture2DFromData(const TextureDesc& desc, const SubresourceData* data, Texture2D** out)
{
    *out = nullptr;
    GlFormat gf;
    const bool cube = (desc.miscFlags & kMiscTextureCube) != 0;
    if (!data || desc.width == 0 || desc.height == 0 || desc.arraySize == 0 || desc.samples != 1 ||
        desc.mipLevels == 0 || !GlFormatOf(desc.format, &gf) || gf.depth || desc.usage == Usage::Staging ||
        (cube && (desc.arraySize % 6 != 0 || desc.width != desc.height))) {
        LogLine("GPU: texture %ux%u x %u of format %u not created: not a description the device supports",
                desc.width, desc.height, desc.arraySize, unsigned(desc.format));
        return kErrInvalidArg;
    }
    CreationScope scope(*m_impl, "texture");
    if (scope.Failed())
        return kErrFail;
    auto* t = new Texture2D(this, desc);
    const GLenum target = GlTextureTarget(desc);
    glCreateTextures(target, 1, &t->m_name);
    // A single cube is stored like a 2D texture; its faces are then written as six layers.
    if (target == GL_TEXTURE_2D || target == GL_TEXTURE_CUBE_MAP)
        glTextureStorage2D(t->m_name, desc.mipLevels, gf.internal, desc.width, desc.height);
    else
        glTextureStorage3D(t->m_name, desc.mipLevels, gf.internal, desc.width, desc.height, desc.arraySize);
    glTextureParameteri(t->m_name, GL_TEXTURE_MAX_LEVEL, GLint(desc.mipLevels - 1));
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const uint32_t bpp = FormatBytes(desc.format);
    for (uint32_t item = 0; item < desc.arraySize; ++item) {
        uint32_t w = desc.width, h = desc.height;
        for (uint32_t level = 0; level < desc.mipLevels; ++level) {
            // Entries run through all levels of one item before the next: with 3 levels, item 2
            // level 1 is entry 7. An entry with null data is skipped and leaves that level's
            // contents undefined.
            const SubresourceData& sub = data[size_t(item) * desc.mipLevels + level];
            if (sub.data) {
                const GLint layer = GLint(item);
                if (gf.compressed) {
                    // GL requires the exact byte count of the blocks: a 16x16 BC1 level has 16
                    // blocks of 8 bytes, so slicePitch must be 128. rowPitch is not looked at, so
                    // block rows have to be tightly packed.
                    if (target == GL_TEXTURE_2D)
                        glCompressedTextureSubImage2D(t->m_name, GLint(level), 0, 0, GLsizei(w), GLsizei(h),
                                                      gf.internal, GLsizei(sub.slicePitch), sub.data);
                    else
                        glCompressedTextureSubImage3D(t->m_name, GLint(level), 0, 0, layer, GLsizei(w), GLsizei(h), 1,
                                                      gf.internal, GLsizei(sub.slicePitch), sub.data);
                } else {
                    glPixelStorei(GL_UNPACK_ROW_LENGTH, sub.rowPitch && bpp ? GLint(sub.rowPitch / bpp) : 0);
                    if (target == GL_TEXTURE_2D)
                        glTextureSubImage2D(t->m_name, GLint(level), 0, 0, GLsizei(w), GLsizei(h), gf.format, gf.type,
                                            sub.data);
                    else
                        glTextureSubImage3D(t->m_name, GLint(level), 0, 0, layer, GLsizei(w), GLsizei(h), 1, gf.format,
                                            gf.type, sub.data);
                }
            }
            // Each level halves, rounding down and stopping at 1, as GL sizes its levels: 10x3
            // goes to 5x1, 2x1 and 1x1. Another rounding would make the uploads miss the storage.
            w = w > 1 ? w / 2 : 1;
            h = h > 1 ? h / 2 : 1;
        }
    }
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    if (Result r = TakeGlError("texture"); Failed(r)) {
        t->DestroyGl();
        delete t;
        return r;
    }
    *out = t;
    return kOk;
}

namespace {
// Shared by all the view creators. needBind must be among the bind flags the texture was created
// with. It makes no GL call, so it needs no current context, and the view it returns uses the
// texture's own GL name until SetPart gives it another.
Result MakeView(Device* device, Texture2D* texture, Format format, TextureView::Kind kind,
                uint32_t needBind, TextureView** out, uint32_t mip = 0)
{
    *out = nullptr;
    GlFormat gf;
    if (!texture || !(texture->Desc().bindFlags & needBind) || !GlFormatOf(format, &gf) ||
        mip >= texture->Desc().mipLevels)
        return kErrInvalidArg;
    // Compute programs write a view through an image format, which sRGB and BGRA have none of.
    if (kind == TextureView::Kind::UnorderedAccess && !ImageFormatName(format)) {
        LogLine("GPU: format %u cannot be written by compute programs", unsigned(format));
        return kErrInvalidArg;
    }
    *out = new TextureView(device, kind, format, texture, device->NextSerial(), mip);
    return kOk;
}
} // namespace

// Covers the whole texture; the overload with a ViewRange narrows it.
Result Device::CreateShaderResourceView(Texture2D* t, Format f, TextureView** out)
{
    return MakeView(this, t, f, TextureView::Kind::ShaderResource, kBindShaderResource, out);
}
Result Device::CreateRenderTargetView(Texture2D* t, Format f, TextureView** out)
{
    return MakeView(this, t, f, TextureView::Kind::RenderTarget, kBindRenderTarget, out);
}
namespace {
// Compares against what is left after the first item instead of adding, because a sum could wrap:
// firstSlice 1 with sliceCount 0xFFFFFFFF would add up to 0 and pass. With 6 items and firstSlice
// 4, at most 2 fit.
bool RangeInside(const Texture2D* t, const ViewRange& r)
{
    const TextureDesc& d = t->Desc();
    return r.sliceCount > 0 && r.mipCount > 0 && r.firstSlice < d.arraySize && r.sliceCount <= d.arraySize - r.firstSlice &&
           r.mip < d.mipLevels && r.mipCount <= d.mipLevels - r.mip;
}
} // namespace

// Calls GL without a CreationScope, so the calling thread must already have the device's context
// current.
Result Device::CreateShaderResourceView(Texture2D* t, Format f, const ViewRange& range, TextureView** out)
{
    *out = nullptr;
    GlFormat gf;
    if (!t || !RangeInside(t, range) || !GlFormatOf(f, &gf) || gf.depth)
        return kErrInvalidArg;
    if (Result r = MakeView(this, t, f, TextureView::Kind::ShaderResource, kBindShaderResource, out, range.mip); Failed(r))
        return r;
    // A GL texture view shares the storage: sampling it reads only its items and levels.
    GLuint name = 0;
    // glGenTextures and not glCreateTextures: glTextureView wants a name that has no target yet.
    // One item becomes a 2D texture, so a single cube face can be sampled as a picture; several
    // become a 2D array.
    glGenTextures(1, &name);
    glTextureView(name, range.sliceCount == 1 ? GL_TEXTURE_2D : GL_TEXTURE_2D_ARRAY, t->GlName(), gf.internal,
                  range.mip, range.mipCount, range.firstSlice, range.sliceCount);
    (*out)->SetPart(range.firstSlice, range.sliceCount, range.mipCount, name);
    // The GL name was given to the view before this test, so releasing the view also deletes the
    // name.
    if (Result r = TakeGlError("texture view"); Failed(r)) {
        SafeRelease(*out);
        return r;
    }
    return kOk;
}

// A target is exactly one level of one item. No GL view is made: the part is recorded with name 0,
// so GlName still gives the whole texture and the item and level travel beside it.
Result Device::CreateRenderTargetView(Texture2D* t, Format f, const ViewRange& range, TextureView** out)
{
    *out = nullptr;
    if (!t || !RangeInside(t, range) || range.sliceCount != 1 || range.mipCount != 1)
        return kErrInvalidArg;
    if (Result r = MakeView(this, t, f, TextureView::Kind::RenderTarget, kBindRenderTarget, out, range.mip); Failed(r))
        return r;
    (*out)->SetPart(range.firstSlice, 1, 1, 0);
    return kOk;
}

Result Device::CreateDepthStencilView(Texture2D* t, Format f, TextureView** out)
{
    return MakeView(this, t, f, TextureView::Kind::DepthStencil, kBindDepthStencil, out);
}
Result Device::CreateUnorderedAccessView(Texture2D* t, Format f, TextureView** out)
{
    return MakeView(this, t, f, TextureView::Kind::UnorderedAccess, kBindUnorderedAccess, out);
}
// Like the overload above, but for a chosen level, which MakeView checks against the texture's
// level count.
Result Device::CreateUnorderedAccessView(Texture2D* t, Format f, uint32_t mipLevel, TextureView** out)
{
    return MakeView(this, t, f, TextureView::Kind::UnorderedAccess, kBindUnorderedAccess, out, mipLevel);
}

// Like the ranged view, this has no CreationScope and needs the device's context current on the
// calling thread.
Result Device::CreateSamplerState(const SamplerDesc& d, SamplerState** out)
{
    auto* s = new SamplerState(this, d);
    glCreateSamplers(1, &s->m_name);
    const GLuint n = s->m_name;
    GLenum minFilter = GL_LINEAR_MIPMAP_LINEAR, magFilter = GL_LINEAR;
    // Point sampling also picks the nearest level. Every other filter starts out trilinear, and
    // the steps below add anisotropy or comparison to it.
    if (d.filter == Filter::Point) {
        minFilter = GL_NEAREST_MIPMAP_NEAREST;
        magFilter = GL_NEAREST;
    }
    glSamplerParameteri(n, GL_TEXTURE_MIN_FILTER, minFilter);
    glSamplerParameteri(n, GL_TEXTURE_MAG_FILTER, magFilter);
    // Mesa's software rasteriser takes an anisotropic footprint from the coordinates'
    // derivatives, which jump at every silhouette and wherever a pass derives its coordinates
    // from depth; its frames then cost ten to fifty times as much. There the anisotropic
    // samplers filter trilinear.
    if (d.filter == Filter::Anisotropic && !m_adapter.software)
        glSamplerParameterf(n, GL_TEXTURE_MAX_ANISOTROPY, float(std::max(1u, d.maxAnisotropy)));
    // With comparison on, a lookup returns the filtered result of testing the reference value
    // against the depth texels, as shadow maps need. Other filters ignore d.comparison.
    if (d.filter == Filter::ComparisonLinear) {
        glSamplerParameteri(n, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glSamplerParameteri(n, GL_TEXTURE_COMPARE_FUNC, GlCompare(d.comparison));
    }
    // Indexed by the address mode's value, so the order must follow that enumeration.
    static const GLenum wrap[] = {GL_REPEAT, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_BORDER, GL_MIRRORED_REPEAT};
    glSamplerParameteri(n, GL_TEXTURE_WRAP_S, wrap[uint32_t(d.addressU)]);
    glSamplerParameteri(n, GL_TEXTURE_WRAP_T, wrap[uint32_t(d.addressV)]);
    glSamplerParameteri(n, GL_TEXTURE_WRAP_R, wrap[uint32_t(d.addressW)]);
    glSamplerParameterf(n, GL_TEXTURE_LOD_BIAS, d.mipLodBias);
    glSamplerParameterf(n, GL_TEXTURE_MIN_LOD, d.minLod);
    // 1000 is GL's own default for this limit and beyond any real chain, so a huge maxLod meaning
    // no limit has the same effect.
    glSamplerParameterf(n, GL_TEXTURE_MAX_LOD, std::min(d.maxLod, 1000.0f));
    glSamplerParameterfv(n, GL_TEXTURE_BORDER_COLOR, d.border);
    *out = s;
    return TakeGlError("sampler state");
}

// The rasterizer, depth-stencil and blend blocks only store their description and make no GL call,
// so creating them needs no current context.
Result Device::CreateRasterizerState(const RasterizerDesc& d, RasterizerState** out)
{
    *out = new RasterizerState(this, d);
    return kOk;
}
Result Device::CreateDepthStencilState(const DepthStencilDesc& d, DepthStencilState** out)
{
    *out = new DepthStencilState(this, d);
    return kOk;
}
Result Device::CreateBlendState(const BlendDesc& d, BlendState** out)
{
    *out = new BlendState(this, d);
    return kOk;
}

namespace {
// Whether a declaration's type is an image type: "image2D", "uimage2DArray", "imageCube", ...
bool DeclaresImage(const std::string& line, size_t from)
{
    size_t at = from;
    // Looks at each "image" in turn. It counts when it starts a word, or follows a single i or u
    // that does, and when a digit, C or B comes next: " uimage2D" passes, "myimage2D" fails on the
    // y, "image_size" on the underscore.
    while ((at = line.find("image", at)) != std::string::npos) {
        const bool wordStart = at == 0 || line[at - 1] == ' ' ||
                               ((line[at - 1] == 'i' || line[at - 1] == 'u') && (at < 2 || line[at - 2] == ' '));
        const char next = at + 5 < line.size() ? line[at + 5] : '\0';
        if (wordStart && (std::isdigit(static_cast<unsigned char>(next)) || next == 'C' || next == 'B'))
            return true;
        at += 5;
    }
    return false;
}

// The storage images of translated GLSL: "layout(binding = 1, rgba32f) uniform image2D name;".
std::vector<Shader::Image> FindStorageImages(const std::string& glsl)
{
    // Works line by line and accepts only declarations that begin in the first column, so it
    // depends on the translator writing each image declaration on a line of its own.
    std::vector<Shader::Image> images;
    size_t lineStart = 0;
    while (lineStart < glsl.size()) {
        size_t lineEnd = glsl.find('\n', lineStart);
        if (lineEnd == std::string::npos)
            lineEnd = glsl.size();
        const std::string line = glsl.substr(lineStart, lineEnd - lineStart);
        const size_t open = line.find("layout(");
        const size_t close = line.find(')', open == std::string::npos ? 0 : open);
        const size_t uniform = line.find(" uniform ");
        // " uniform " and the image type are both required, which passes over samplers, uniform
        // blocks and stage inputs that also start with layout.
        if (open == 0 && close != std::string::npos && uniform != std::string::npos && DeclaresImage(line, uniform)) {
            Shader::Image found = {0, 0, 0};
            bool haveSlot = false, haveFormat = false;
            // 7 is the length of "layout(". In the example above, "binding = 1" spans columns 7 to
            // 17 with the comma at 18; the next item starts at 20 after the space, and "rgba32f"
            // ends just before the parenthesis at 27.
            size_t item = open + 7;
            while (item < close) {
                size_t end = line.find(',', item);
                if (end == std::string::npos || end > close)
                    end = close;
                while (item < end && line[item] == ' ')
                    ++item;
                const std::string text = line.substr(item, end - item);
                if (text.rfind("binding", 0) == 0) {
                    const size_t eq = text.find('=');
                    if (eq != std::string::npos) {
                        // strtoul skips the space after the equals sign, so "binding = 1" and
                        // "binding=1" both give slot 1.
                        found.slot = uint32_t(std::strtoul(text.c_str() + eq + 1, nullptr, 10));
                        haveSlot = true;
                    }
                } else if (!text.empty() && text.find('=') == std::string::npos) {
                    // An item without an equals sign is taken as the format. Its position is
                    // counted from the start of the whole text, not the line: column 20 of a line
                    // starting at 300 is stored as 320, with length 7.
                    found.formatAt = lineStart + item;
                    found.formatLength = text.size();
                    haveFormat = true;
                }
                item = end + 1;
            }
            // An image without an explicit format or binding is left out.
            if (haveSlot && haveFormat)
                images.push_back(found);
        }
        lineStart = lineEnd + 1;
    }
    return images;
}
} // namespace

// Translates SPIR-V to GLSL and links it as a program of its own for one stage. It has no
// CreationScope, so the device's context must be current.
Result Device::CreateShader(ShaderStage stage, const void* spirv, size_t bytes, const char* name, Shader** out)
{
    *out = nullptr;
    // SPIR-V is a stream of 32-bit words with a header of five, so fewer than 20 bytes or an odd
    // length cannot be a module.
    if (!spirv || bytes < 20 || bytes % 4)
        return kErrInvalidArg;
    TranslatedShader translated;
    if (Result r = TranslateSpirv(stage, static_cast<const uint32_t*>(spirv), bytes / 4, name, &translated); Failed(r))
        return r;
    // Indexed by the stage's value: vertex, fragment, compute.
    static const GLenum types[] = {GL_VERTEX_SHADER, GL_FRAGMENT_SHADER, GL_COMPUTE_SHADER};
    const char* text = translated.glsl.c_str();
    const GLuint program = glCreateShaderProgramv(types[uint32_t(stage)], 1, &text);
    GLint linked = 0;
    if (program)
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
    // A program can come back and still have failed to link, so the status decides, not the name.
    // With no program at all the log text stays empty, and deleting name 0 does nothing.
    if (!linked) {
        char info[1024] = "";
        if (program)
            glGetProgramInfoLog(program, sizeof info, nullptr, info);
        LogLine("Shader %s: GL rejected the translated program: %s", name ? name : "", info);
        glDeleteProgram(program);
        return kErrFail;
    }
    auto* s = new Shader(this, stage);
    // Has to run before the text is moved out of translated below. The positions it stores refer
    // to that text, so m_glsl must stay unchanged for as long as m_images is used.
    if (stage == ShaderStage::Compute)
        s->m_images = FindStorageImages(translated.glsl);
    s->m_program = program;
    s->m_pairs = std::move(translated.pairs);
    s->m_inputs = std::move(translated.inputs);
    s->m_glsl = std::move(translated.glsl);
    *out = s;
    return kOk;
}

// Matches by the shader's inputs, not by the elements: an element the shader does not read is
// ignored, while an input without an element fails the call. The stored attributes carry this
// shader's locations.
Result Device::CreateInputLayout(const InputElement* elements, uint32_t count, Shader* vs, InputLayout** out)
{
    *out = nullptr;
    if (!vs || vs->Stage() != ShaderStage::Vertex)
        return kErrInvalidArg;
    auto* layout = new InputLayout(this);
    for (const Shader::Input& in : vs->Inputs()) {
        const InputElement* match = nullptr;
        // The first match wins when elements repeat a semantic. Names compare without regard to
        // case, as HLSL semantics do, and the index must be equal: TEXCOORD1 does not match
        // texcoord0.
        for (uint32_t i = 0; i < count && !match; ++i)
            if (in.index == elements[i].semanticIndex && strcasecmp(in.semantic.c_str(), elements[i].semantic) == 0)
                match = &elements[i];
        if (!match) {
            LogLine("Input layout has no element for the vertex input %s%u", in.semantic.c_str(), in.index);
            delete layout;
            return kErrInvalidArg;
        }
        layout->m_attributes.push_back(
            {in.location, match->format, match->slot, match->offset, match->perInstance, match->stepRate});
    }
    *out = layout;
    return kOk;
}

// Makes no GL object, so unlike CreateOcclusionQuery it enters no CreationScope.
Result Device::CreateQuery(Query** out)
{
    *out = new Query(this);
    return kOk;
}

Result Device::CreateOcclusionQuery(Query** out)
{
    *out = nullptr;
    CreationScope scope(*m_impl, "query");
    if (scope.Failed())
        return kErrFail;
    GLuint name = 0;
    glCreateQueries(GL_SAMPLES_PASSED, 1, &name);
    if (!name)
        return kErrInvalidCall;
    Query* q = new Query(this);
    q->m_occlusion = name;
    *out = q;
    return kOk;
}

Result Device::GetDeviceRemovedReason()
{
    Impl& impl = *m_impl;
    // The reset status is asked only with a robust context and on the device's thread. Other
    // callers get the last reason found, which is kOk until the device's thread has seen a loss.
    if (impl.lost != kOk || !impl.robust || !impl.OnDeviceThread())
        return impl.lost;
    // A reset caused by this context counts as hung, one caused by another as reset. With no reset
    // the stored kOk stays.
    switch (glGetGraphicsResetStatus()) {
    case GL_GUILTY_CONTEXT_RESET: impl.lost = kErrDeviceHung; break;
    case GL_INNOCENT_CONTEXT_RESET: impl.lost = kErrDeviceReset; break;
    case GL_UNKNOWN_CONTEXT_RESET: impl.lost = kErrDeviceRemoved; break;
    default: break;
    }
    return impl.lost;
}

void Device::MakeCurrent()
{
    Impl& impl = *m_impl;
    // When the window is gone, the context taken from Qt is bound without a surface instead, so
    // that the destructor can still delete GL objects.
    if (impl.qtContext && impl.window)
        impl.qtContext->makeCurrent(impl.window);
    else if (impl.context != EGL_NO_CONTEXT)
        eglMakeCurrent(impl.display, EGL_NO_SURFACE, EGL_NO_SURFACE, impl.context);
}

// Size in device pixels, not Qt's logical ones: 1280 wide at a ratio of 1.5 gives 1920, with
// fractions cut off. Off screen or after the window has gone it is 0 by 0.
void Device::WindowSize(int* width, int* height) const
{
    *width = *height = 0;
    if (QWindow* w = m_impl->window) {
        const qreal ratio = w->devicePixelRatio();
        *width = int(w->width() * ratio);
        *height = int(w->height() * ratio);
    }
}

namespace {

// A hash of the picture a present shows: a frame loop that sees the same picture come again
// may let the window stand (the pixels are read back once a frame, a few milliseconds beside a
// frame of a software renderer).
void NotePresentedPicture(Device::Impl& impl, unsigned texture, GLint width, GLint height)
{
    const size_t bytes = size_t(width) * size_t(height) * 4;
    // Rounded up to whole 64-bit words for the hash loop: a 3x3 picture has 36 bytes and takes 5
    // words, 40 bytes.
    impl.presentPixels.resize((bytes + 7) / 8);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glGetTextureImage(texture, 0, GL_RGBA, GL_UNSIGNED_BYTE, GLsizei(impl.presentPixels.size() * 8),
                      impl.presentPixels.data());
    // The size goes into the starting value, so the same bytes as 2x8 and as 4x4 give different
    // hashes. Multiplying after each word makes the order of the words count.
    uint64_t hash = 1469598103934665603ull ^ (uint64_t(width) << 32 | uint64_t(height));
    for (const uint64_t word : impl.presentPixels)
        hash = (hash ^ word) * 1099511628211ull;
    // Compared before presentHash is overwritten, and only if the previous present was hashed too.
    // Equal hashes are taken as equal pictures; the pixels themselves are not compared.
    impl.presentSame = impl.presentHashed && hash == impl.presentHash;
    impl.presentHash = hash;
    impl.presentHashed = true;
    ++impl.presents;
}

} // namespace

// Takes effect with the next Present. The second compared present in a row is the first that can
// report the same picture.
void Device::ComparePresents(bool compare) { m_impl->comparePresents = compare; }

// The count tells a caller whether a new present has happened since it last asked; the answer
// alone would look the same for an old one.
bool Device::PresentedSame(uint64_t* presents) const
{
    if (presents)
        *presents = m_impl->presents;
    return m_impl->presentSame;
}

// Off screen there is nothing to show: the call only pushes the queued work to the driver and
// reports a loss, and backBuffer is not looked at.
Result Device::Present(Texture2D* backBuffer, bool vsync)
{
    Impl& impl = *m_impl;
    if (!impl.qtContext) {
        glFlush();
        return GetDeviceRemovedReason();
    }
    if (!backBuffer)
        return kErrInvalidArg;
    if (!impl.window)
        return kOk; // nothing left to show on
    if (!impl.presentFbo)
        glCreateFramebuffers(1, &impl.presentFbo);
    // Attached anew at each present, because the caller may pass a different back buffer every
    // time.
    glNamedFramebufferTexture(impl.presentFbo, GL_COLOR_ATTACHMENT0, backBuffer->m_name, 0);
    int w = 0, h = 0;
    WindowSize(&w, &h);
    const GLint bw = GLint(backBuffer->Desc().width), bh = GLint(backBuffer->Desc().height);
    const GLuint windowFbo = impl.qtContext->defaultFramebufferObject();
    // The window's framebuffer counts rows from the bottom: flip on the way out. The back
    // buffer's bytes are what the window shows, as they stand: Mesa's window surfaces are
    // sRGB-capable, so with sRGB writes on, a linear back buffer would be encoded once more and
    // come out washed out.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_FRAMEBUFFER_SRGB);
    // The destination runs from h down to 0, which does the flip: with h at 1080, source row 0
    // lands in window row 1079, the top one. If back buffer and window differ in size, the picture
    // is stretched with nearest sampling.
    glBlitNamedFramebuffer(impl.presentFbo, windowFbo, 0, 0, bw, bh, 0, h, w, 0, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glEnable(GL_FRAMEBUFFER_SRGB);
    if (impl.comparePresents) {
        NotePresentedPicture(impl, backBuffer->m_name, bw, bh);
    } else {
        // A present that is not compared breaks the chain: clearing presentHashed keeps the next
        // compared one from being matched against an older picture.
        impl.presentSame = false;
        impl.presentHashed = false;
        ++impl.presents;
    }
    impl.qtContext->swapBuffers(impl.window);
    (void)vsync; // the window's swap interval is set with its surface format
    // Qt asks for makeCurrent after swapBuffers before any further GL call.
    impl.qtContext->makeCurrent(impl.window);
    // The scissor test was switched off behind the context's back, so it has to forget what it
    // believes is applied and set its state again at the next draw.
    m_context->Invalidate();
    return GetDeviceRemovedReason();
}

} // namespace gpu
