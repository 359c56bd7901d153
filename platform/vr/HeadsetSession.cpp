/*
 * Shows a scene in a stereo headset through OpenXR, having a callback draw each eye and copying
 * its pixels into the runtime's OpenGL textures. Open creates the instance, session, space,
 * actions and swapchains in an order where later steps use earlier handles, and returns null with
 * a message on failure. SubmitFrame drains the runtime's events, which start and stop the session,
 * and then draws if asked; PollInput reads the controllers only while that session runs. The
 * handles and flags they share live in State, which Close releases and resets.
 */
#include "platform/vr/HeadsetSession.h"

#include <EGL/egl.h>
#include <GL/gl.h>
#define XR_USE_GRAPHICS_API_OPENGL
#define XR_USE_PLATFORM_EGL
#include <openxr/openxr.h>
#include <openxr/openxr_platform.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace {

// Both planes are in inches, the unit EyeOffsetInches produces: half a foot and 4000 feet.
// Bringing the near plane closer costs far more depth precision at a distance than moving the far
// plane out.
constexpr float kNear = 6, kFar = 48000;

// A structure of the runtime's, zeroed, with its type.
template <class T> T Typed(XrStructureType type)
{
    // Zeroing also clears the next pointer, which the runtime would otherwise follow as an
    // extension chain.
    T value{};
    value.type = type;
    return value;
}

void SetError(std::string* error, const std::string& text)
{
    if (error)
        *error = text;
}

// xrResultToString needs a live instance, so failures before or during its creation are described
// by their bare number.
std::string Describe(XrInstance instance, XrResult result)
{
    char text[XR_MAX_RESULT_STRING_SIZE] = {};
    if (instance == XR_NULL_HANDLE || XR_FAILED(xrResultToString(instance, result, text)))
        std::snprintf(text, sizeof text, "%d", int(result));
    return text;
}

using Matrix = HeadsetSession::Matrix;

// Vectors are rows here, so the product applies a first and then b, and a translation sits in
// elements 12 to 14.
Matrix Multiply(const Matrix& a, const Matrix& b)
{
    Matrix r{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            for (int k = 0; k < 4; ++k)
                r.m[i * 4 + j] += a.m[i * 4 + k] * b.m[k * 4 + j];
    return r;
}

// The view matrix of an eye pose of the runtime (right-handed, -z forward), in the renderer's
// left-handed frame (+z forward): the pose mirrored in z, inverted.
Matrix EyeViewOf(const XrPosef& pose)
{
    // A mirror in z reverses turns about x and y and keeps those about z. Negating z and w does
    // this, because a quaternion and its negative are the same rotation: the yaw (0, 0.707, 0,
    // 0.707) becomes (0, 0.707, 0, -0.707), the same angle the other way.
    const float x = pose.orientation.x, y = pose.orientation.y, z = -pose.orientation.z, w = -pose.orientation.w;
    // Rotation rows of the mirrored orientation (row vectors).
    const float r[3][3] = {{1 - 2 * (y * y + z * z), 2 * (x * y + z * w), 2 * (x * z - y * w)},
                           {2 * (x * y - z * w), 1 - 2 * (x * x + z * z), 2 * (y * z + x * w)},
                           {2 * (x * z + y * w), 2 * (y * z - x * w), 1 - 2 * (x * x + y * y)}};
    // The runtime's metres in the design's inches.
    float p[3];
    const float metres[3] = {pose.position.x, pose.position.y, pose.position.z};
    // EyeOffsetInches gives the mirrored position already negated, and the loop below turns it
    // back. An eye at (0.1, 1, -0.5) metres comes out as (-3.94, -39.37, -19.69) and ends as
    // (3.94, 39.37, 19.69), so half a metre forward is +z.
    HeadsetSession::EyeOffsetInches(metres, p);
    for (float& v : p)
        v = -v;
    Matrix v{};
    // Inverse of a rotation then translation: transposed rotation, rotated negated translation.
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            v.m[i * 4 + j] = r[j][i];
        v.m[12 + i] = -(p[0] * r[i][0] + p[1] * r[i][1] + p[2] * r[i][2]);
    }
    v.m[15] = 1;
    return v;
}

// A left-handed projection of the eye's asymmetric field, depth 0 at the near plane.
Matrix ProjectionOf(const XrFovf& fov)
{
    const float l = std::tan(fov.angleLeft), r = std::tan(fov.angleRight);
    const float d = std::tan(fov.angleDown), u = std::tan(fov.angleUp);
    Matrix p{};
    // The angles are signed, left and down normally negative. With tangents l = -1 and r = 0.8 the
    // scale is 1.111 and the shift in element 8 is 0.111, so a point at x = 0.8z lands on 0.889 +
    // 0.111 = 1, the right edge. A symmetric field makes both shifts zero.
    p.m[0] = 2 / (r - l);
    p.m[5] = 2 / (u - d);
    p.m[8] = -(r + l) / (r - l);
    p.m[9] = -(u + d) / (u - d);
    // Element 11 copies z into w, so after the division depth is 0 at z = 6 and 1 at z = 48000.
    p.m[10] = kFar / (kFar - kNear);
    p.m[11] = 1;
    p.m[14] = -kNear * kFar / (kFar - kNear);
    return p;
}

} // namespace

// A null handle means not created yet, which lets Close run at whatever point Open gave up.
struct HeadsetSession::State
{
    XrInstance instance = XR_NULL_HANDLE;
    XrSystemId system = XR_NULL_SYSTEM_ID;
    XrSession session = XR_NULL_HANDLE;
    XrSpace space = XR_NULL_HANDLE;
    XrSwapchain swapchains[2] = {XR_NULL_HANDLE, XR_NULL_HANDLE};
    // The textures belong to the runtime; the index from xrAcquireSwapchainImage selects one of
    // them.
    std::vector<XrSwapchainImageOpenGLKHR> images[2];
    XrSessionState sessionState = XR_SESSION_STATE_UNKNOWN;
    // True from a successful xrBeginSession until the runtime asks to stop; frames and input are
    // only requested in between.
    bool running = false;
    // Once set, it stays so until Close resets the state, and SubmitFrame returns false at once.
    bool lost = false;
    // This flag and the next are latched by events in SubmitFrame and hold until the matching Take
    // method reads them.
    bool quitRequested = false;
    bool recenterRequested = false;
    // The walkthrough's controls on the two Touch controllers.
    XrActionSet actions = XR_NULL_HANDLE;
    XrAction thumbstick = XR_NULL_HANDLE, trigger = XR_NULL_HANDLE, squeeze = XR_NULL_HANDLE;
    XrAction buttonA = XR_NULL_HANDLE, buttonB = XR_NULL_HANDLE;
    // Left is 0 and right is 1, the same order as the trigger arrays in HeadsetInput::Controllers.
    XrPath hands[2] = {XR_NULL_PATH, XR_NULL_PATH};
};

namespace {
// With bothHands the action is registered for both hand paths, so one action can be read for each
// hand separately. The action set and s.hands must exist before this is called.
XrAction HeadsetMakeAction(HeadsetSession::State& s, const char* name, XrActionType type, bool bothHands)
{
    XrActionCreateInfo info = Typed<XrActionCreateInfo>(XR_TYPE_ACTION_CREATE_INFO);
    std::snprintf(info.actionName, sizeof info.actionName, "%s", name);
    std::snprintf(info.localizedActionName, sizeof info.localizedActionName, "%s", name);
    info.actionType = type;
    info.countSubactionPaths = bothHands ? 2 : 0;
    info.subactionPaths = bothHands ? s.hands : nullptr;
    XrAction action = XR_NULL_HANDLE;
    if (XR_FAILED(xrCreateAction(s.actions, &info, &action)))
        return XR_NULL_HANDLE;
    return action;
}

// The action set on the Touch controllers' profile; false leaves the headset without input,
// which the walkthrough survives (every value stays at rest).
bool HeadsetMakeActions(HeadsetSession::State& s)
{
    XrActionSetCreateInfo set = Typed<XrActionSetCreateInfo>(XR_TYPE_ACTION_SET_CREATE_INFO);
    std::snprintf(set.actionSetName, sizeof set.actionSetName, "walkthrough");
    std::snprintf(set.localizedActionSetName, sizeof set.localizedActionSetName, "Walkthrough");
    if (XR_FAILED(xrCreateActionSet(s.instance, &set, &s.actions)))
        return false;
    // The hand paths come before the actions, since HeadsetMakeAction passes them on as sub-action
    // paths.
    if (XR_FAILED(xrStringToPath(s.instance, "/user/hand/left", &s.hands[0])) ||
        XR_FAILED(xrStringToPath(s.instance, "/user/hand/right", &s.hands[1])))
        return false;
    s.thumbstick = HeadsetMakeAction(s, "thumbstick", XR_ACTION_TYPE_VECTOR2F_INPUT, true);
    s.trigger = HeadsetMakeAction(s, "trigger", XR_ACTION_TYPE_FLOAT_INPUT, true);
    s.squeeze = HeadsetMakeAction(s, "squeeze", XR_ACTION_TYPE_FLOAT_INPUT, true);
    s.buttonA = HeadsetMakeAction(s, "button_a", XR_ACTION_TYPE_BOOLEAN_INPUT, false);
    s.buttonB = HeadsetMakeAction(s, "button_b", XR_ACTION_TYPE_BOOLEAN_INPUT, false);
    // One missing action gives up the whole set, as the bindings below name all five.
    if (!s.thumbstick || !s.trigger || !s.squeeze || !s.buttonA || !s.buttonB)
        return false;
    // Each two-handed action is bound once per hand. The A and B buttons exist on the right Touch
    // controller alone.
    const std::pair<XrAction, const char*> bound[] = {
        {s.thumbstick, "/user/hand/left/input/thumbstick"}, {s.thumbstick, "/user/hand/right/input/thumbstick"},
        {s.trigger, "/user/hand/left/input/trigger/value"}, {s.trigger, "/user/hand/right/input/trigger/value"},
        {s.squeeze, "/user/hand/left/input/squeeze/value"}, {s.squeeze, "/user/hand/right/input/squeeze/value"},
        {s.buttonA, "/user/hand/right/input/a/click"},      {s.buttonB, "/user/hand/right/input/b/click"}};
    std::vector<XrActionSuggestedBinding> bindings;
    for (const auto& [action, path] : bound) {
        XrPath p = XR_NULL_PATH;
        if (XR_FAILED(xrStringToPath(s.instance, path, &p)))
            return false;
        bindings.push_back({action, p});
    }
    XrPath profile = XR_NULL_PATH;
    if (XR_FAILED(xrStringToPath(s.instance, "/interaction_profiles/oculus/touch_controller", &profile)))
        return false;
    XrInteractionProfileSuggestedBinding suggested =
        Typed<XrInteractionProfileSuggestedBinding>(XR_TYPE_INTERACTION_PROFILE_SUGGESTED_BINDING);
    suggested.interactionProfile = profile;
    suggested.countSuggestedBindings = uint32_t(bindings.size());
    suggested.suggestedBindings = bindings.data();
    // Bindings have to be suggested before the set is attached, because OpenXR refuses changes to
    // an attached set.
    if (XR_FAILED(xrSuggestInteractionProfileBindings(s.instance, &suggested)))
        return false;
    XrSessionActionSetsAttachInfo attach = Typed<XrSessionActionSetsAttachInfo>(XR_TYPE_SESSION_ACTION_SETS_ATTACH_INFO);
    attach.countActionSets = 1;
    attach.actionSets = &s.actions;
    return XR_SUCCEEDED(xrAttachSessionActionSets(s.session, &attach));
}

// A failed read, an inactive action and a value that is not finite all count as a released
// trigger. The finiteness test is needed because std::clamp lets NaN through.
float HeadsetReadFloat(XrSession session, XrAction action, XrPath hand)
{
    XrActionStateGetInfo info = Typed<XrActionStateGetInfo>(XR_TYPE_ACTION_STATE_GET_INFO);
    info.action = action;
    info.subactionPath = hand;
    XrActionStateFloat state = Typed<XrActionStateFloat>(XR_TYPE_ACTION_STATE_FLOAT);
    if (XR_FAILED(xrGetActionStateFloat(session, &info, &state)) || !state.isActive || !std::isfinite(state.currentState))
        return 0;
    return std::clamp(state.currentState, 0.0f, 1.0f);
}

// No hand path is set, matching the button actions, which were created without sub-action paths.
bool HeadsetReadButton(XrSession session, XrAction action)
{
    XrActionStateGetInfo info = Typed<XrActionStateGetInfo>(XR_TYPE_ACTION_STATE_GET_INFO);
    info.action = action;
    XrActionStateBoolean state = Typed<XrActionStateBoolean>(XR_TYPE_ACTION_STATE_BOOLEAN);
    return XR_SUCCEEDED(xrGetActionStateBoolean(session, &info, &state)) && state.isActive && state.currentState;
}
} // namespace

HeadsetSession::HeadsetSession() : m_state(std::make_unique<State>()) {}

HeadsetSession::~HeadsetSession()
{
    Close();
}

// The renderer's EGL context must be current on the calling thread, because the session is bound
// to it.
std::unique_ptr<HeadsetSession> HeadsetSession::Open(const char* programName, std::string* error, bool* runtimeMissing)
{
    // Stays true until an instance exists, so a caller can tell an absent or unsuitable runtime
    // from a failure of the headset itself.
    if (runtimeMissing)
        *runtimeMissing = true;
    uint32_t count = 0;
    // The first call only asks for the count, the second fills the array. Being the first contact
    // with OpenXR, it is also where an absent runtime shows.
    XrResult result = xrEnumerateInstanceExtensionProperties(nullptr, 0, &count, nullptr);
    if (XR_FAILED(result)) {
        SetError(error, "no OpenXR runtime (" + Describe(XR_NULL_HANDLE, result) + ")");
        return nullptr;
    }
    // The runtime checks the type field of every element it fills, so the array is typed
    // beforehand.
    std::vector<XrExtensionProperties> extensions(count, Typed<XrExtensionProperties>(XR_TYPE_EXTENSION_PROPERTIES));
    if (XR_FAILED(xrEnumerateInstanceExtensionProperties(nullptr, count, &count, extensions.data()))) {
        SetError(error, "no OpenXR runtime");
        return nullptr;
    }
    auto has = [&](const char* name) {
        return std::any_of(extensions.begin(), extensions.end(),
                           [name](const XrExtensionProperties& e) { return std::strcmp(e.extensionName, name) == 0; });
    };
    // xrCreateInstance would refuse an unsupported extension anyway; testing first gives a message
    // that names the cause.
    if (!has(XR_KHR_OPENGL_ENABLE_EXTENSION_NAME) || !has(XR_MNDX_EGL_ENABLE_EXTENSION_NAME)) {
        SetError(error, "the OpenXR runtime cannot share an EGL OpenGL context");
        return nullptr;
    }

    // From here on, returning null destroys this object, and its destructor calls Close, which
    // frees whatever handles were made so far.
    std::unique_ptr<HeadsetSession> headset(new HeadsetSession());
    State& s = *headset->m_state;
    const char* enabled[2] = {XR_KHR_OPENGL_ENABLE_EXTENSION_NAME, XR_MNDX_EGL_ENABLE_EXTENSION_NAME};
    XrInstanceCreateInfo create = Typed<XrInstanceCreateInfo>(XR_TYPE_INSTANCE_CREATE_INFO);
    std::snprintf(create.applicationInfo.applicationName, XR_MAX_APPLICATION_NAME_SIZE, "%s",
                  programName ? programName : "");
    create.applicationInfo.apiVersion = XR_CURRENT_API_VERSION;
    create.enabledExtensionCount = 2;
    create.enabledExtensionNames = enabled;
    if (XR_FAILED(result = xrCreateInstance(&create, &s.instance))) {
        SetError(error, "cannot start OpenXR (" + Describe(XR_NULL_HANDLE, result) + ")");
        return nullptr;
    }
    if (runtimeMissing)
        *runtimeMissing = false;
    XrSystemGetInfo systemInfo = Typed<XrSystemGetInfo>(XR_TYPE_SYSTEM_GET_INFO);
    systemInfo.formFactor = XR_FORM_FACTOR_HEAD_MOUNTED_DISPLAY;
    if (XR_FAILED(result = xrGetSystem(s.instance, &systemInfo, &s.system))) {
        SetError(error, "no headset (" + Describe(s.instance, result) + ")");
        return nullptr;
    }
    // An extension function has to be fetched through the instance. OpenXR demands this call
    // before xrCreateSession, which otherwise fails.
    PFN_xrGetOpenGLGraphicsRequirementsKHR requirements = nullptr;
    XrGraphicsRequirementsOpenGLKHR needs = Typed<XrGraphicsRequirementsOpenGLKHR>(XR_TYPE_GRAPHICS_REQUIREMENTS_OPENGL_KHR);
    if (XR_FAILED(xrGetInstanceProcAddr(s.instance, "xrGetOpenGLGraphicsRequirementsKHR",
                                        reinterpret_cast<PFN_xrVoidFunction*>(&requirements))) ||
        !requirements || XR_FAILED(requirements(s.instance, s.system, &needs))) {
        SetError(error, "the headset gives no OpenGL requirements");
        return nullptr;
    }

    // The binding is the context current on this thread: the renderer's.
    XrGraphicsBindingEGLMNDX binding = Typed<XrGraphicsBindingEGLMNDX>(XR_TYPE_GRAPHICS_BINDING_EGL_MNDX);
    binding.getProcAddress = eglGetProcAddress;
    binding.display = eglGetCurrentDisplay();
    binding.context = eglGetCurrentContext();
    EGLint configId = 0, found = 0;
    EGLConfig config = nullptr;
    if (binding.display == EGL_NO_DISPLAY || binding.context == EGL_NO_CONTEXT ||
        !eglQueryContext(binding.display, binding.context, EGL_CONFIG_ID, &configId)) {
        SetError(error, "no OpenGL context for the headset");
        return nullptr;
    }
    // A search by id matches one config at most. If it finds none, binding.config stays null and
    // opening goes on.
    const EGLint attributes[] = {EGL_CONFIG_ID, configId, EGL_NONE};
    if (eglChooseConfig(binding.display, attributes, &config, 1, &found) && found == 1)
        binding.config = config;
    XrSessionCreateInfo sessionInfo = Typed<XrSessionCreateInfo>(XR_TYPE_SESSION_CREATE_INFO);
    // The graphics binding reaches the runtime through the next chain; without it the session
    // would have no OpenGL context.
    sessionInfo.next = &binding;
    sessionInfo.systemId = s.system;
    if (XR_FAILED(result = xrCreateSession(s.instance, &sessionInfo, &s.session))) {
        SetError(error, "cannot open the headset (" + Describe(s.instance, result) + ")");
        return nullptr;
    }
    XrReferenceSpaceCreateInfo spaceInfo = Typed<XrReferenceSpaceCreateInfo>(XR_TYPE_REFERENCE_SPACE_CREATE_INFO);
    spaceInfo.referenceSpaceType = XR_REFERENCE_SPACE_TYPE_LOCAL;
    // A zeroed quaternion is no rotation and would be rejected; w = 1 makes it the identity.
    spaceInfo.poseInReferenceSpace.orientation.w = 1;
    if (XR_FAILED(xrCreateReferenceSpace(s.session, &spaceInfo, &s.space))) {
        SetError(error, "the headset has no local space");
        return nullptr;
    }

    // The result is not needed: if the set was not created or attached, PollInput finds no set or
    // its sync fails, and the controls stay at rest.
    HeadsetMakeActions(s);
    XrViewConfigurationView views[2] = {Typed<XrViewConfigurationView>(XR_TYPE_VIEW_CONFIGURATION_VIEW), Typed<XrViewConfigurationView>(XR_TYPE_VIEW_CONFIGURATION_VIEW)};
    uint32_t viewCount = 0;
    if (XR_FAILED(xrEnumerateViewConfigurationViews(s.instance, s.system, XR_VIEW_CONFIGURATION_TYPE_PRIMARY_STEREO, 2,
                                                    &viewCount, views)) ||
        viewCount != 2) {
        SetError(error, "the headset is not stereo");
        return nullptr;
    }
    // Sizes from the runtime are bounded before they size the pictures.
    headset->m_width = int(std::clamp<uint32_t>(views[0].recommendedImageRectWidth, 16, 8192));
    headset->m_height = int(std::clamp<uint32_t>(views[0].recommendedImageRectHeight, 16, 8192));
    uint32_t formatCount = 0;
    xrEnumerateSwapchainFormats(s.session, 0, &formatCount, nullptr);
    std::vector<int64_t> formats(std::min<uint32_t>(formatCount, 256));
    formatCount = uint32_t(formats.size());
    xrEnumerateSwapchainFormats(s.session, formatCount, &formatCount, formats.data());
    // Used when the list lacks the sRGB format or could not be read, as errors from the two calls
    // above simply leave nothing to find.
    int64_t format = GL_RGBA8;
    // glTexSubImage2D stores the bytes unconverted; with an sRGB format the compositor decodes
    // them as sRGB colours.
    if (std::find(formats.begin(), formats.end(), int64_t(0x8C43 /* GL_SRGB8_ALPHA8 */)) != formats.end())
        format = 0x8C43;
    for (int eye = 0; eye < 2; ++eye) {
        XrSwapchainCreateInfo chain = Typed<XrSwapchainCreateInfo>(XR_TYPE_SWAPCHAIN_CREATE_INFO);
        // The transfer bit is there because SubmitFrame uploads pixels into the images instead of
        // drawing to them.
        chain.usageFlags = XR_SWAPCHAIN_USAGE_COLOR_ATTACHMENT_BIT | XR_SWAPCHAIN_USAGE_TRANSFER_DST_BIT;
        chain.format = format;
        chain.sampleCount = 1;
        chain.width = uint32_t(headset->m_width);
        chain.height = uint32_t(headset->m_height);
        chain.faceCount = 1;
        chain.arraySize = 1;
        chain.mipCount = 1;
        uint32_t imageCount = 0;
        // A count of zero or above 16 is refused before it sizes the array below.
        if (XR_FAILED(xrCreateSwapchain(s.session, &chain, &s.swapchains[eye])) ||
            XR_FAILED(xrEnumerateSwapchainImages(s.swapchains[eye], 0, &imageCount, nullptr)) || imageCount == 0 ||
            imageCount > 16) {
            SetError(error, "cannot make the headset's swap chains");
            return nullptr;
        }
        s.images[eye].assign(imageCount, Typed<XrSwapchainImageOpenGLKHR>(XR_TYPE_SWAPCHAIN_IMAGE_OPENGL_KHR));
        if (XR_FAILED(xrEnumerateSwapchainImages(
                s.swapchains[eye], imageCount, &imageCount,
                reinterpret_cast<XrSwapchainImageBaseHeader*>(s.images[eye].data())))) {
            SetError(error, "cannot read the headset's swap chains");
            return nullptr;
        }
    }
    return headset;
}

// False means the session is gone or this frame failed. True does not promise a picture: the
// session may not be running yet, or the runtime may not want one drawn.
bool HeadsetSession::SubmitFrame(const Matrix& view, const EyeRenderer& render)
{
    State& s = *m_state;
    if (s.session == XR_NULL_HANDLE || s.lost)
        return false;
    XrEventDataBuffer event = Typed<XrEventDataBuffer>(XR_TYPE_EVENT_DATA_BUFFER);
    // An empty queue returns XR_EVENT_UNAVAILABLE, which is also a success code, so the loop
    // compares with XR_SUCCESS itself.
    while (xrPollEvent(s.instance, &event) == XR_SUCCESS) {
        if (event.type == XR_TYPE_EVENT_DATA_SESSION_STATE_CHANGED) {
            s.sessionState = reinterpret_cast<XrEventDataSessionStateChanged&>(event).state;
            // Frames may only be submitted after xrBeginSession; if that fails, running stays
            // false and the calls return early.
            if (s.sessionState == XR_SESSION_STATE_READY) {
                XrSessionBeginInfo begin = Typed<XrSessionBeginInfo>(XR_TYPE_SESSION_BEGIN_INFO);
                begin.primaryViewConfigurationType = XR_VIEW_CONFIGURATION_TYPE_PRIMARY_STEREO;
                s.running = XR_SUCCEEDED(xrBeginSession(s.session, &begin));
            } else if (s.sessionState == XR_SESSION_STATE_STOPPING) {
                // The session object survives this, so a later READY event can begin it again.
                xrEndSession(s.session);
                s.running = false;
            } else if (s.sessionState == XR_SESSION_STATE_EXITING) {
                // The user asked in the headset to leave the program.
                s.quitRequested = true;
                s.lost = true;
            } else if (s.sessionState == XR_SESSION_STATE_LOSS_PENDING) {
                s.lost = true;
            }
        } else if (event.type == XR_TYPE_EVENT_DATA_REFERENCE_SPACE_CHANGE_PENDING) {
            s.recenterRequested = true;
        } else if (event.type == XR_TYPE_EVENT_DATA_INSTANCE_LOSS_PENDING) {
            s.lost = true;
        }
        // The event just read overwrote the type, and the runtime expects a fresh buffer header at
        // each poll.
        event = Typed<XrEventDataBuffer>(XR_TYPE_EVENT_DATA_BUFFER);
    }
    if (s.lost)
        return false;
    if (!s.running)
        return true; // the runtime has not asked for frames yet

    XrFrameState frame = Typed<XrFrameState>(XR_TYPE_FRAME_STATE);
    // xrWaitFrame blocks to pace the loop to the display. After xrBeginFrame succeeds, xrEndFrame
    // has to follow, so later failures clear ok and fall through instead of returning.
    if (XR_FAILED(xrWaitFrame(s.session, nullptr, &frame)) || XR_FAILED(xrBeginFrame(s.session, nullptr)))
        return false;
    XrCompositionLayerProjectionView layerViews[2] = {Typed<XrCompositionLayerProjectionView>(XR_TYPE_COMPOSITION_LAYER_PROJECTION_VIEW), Typed<XrCompositionLayerProjectionView>(XR_TYPE_COMPOSITION_LAYER_PROJECTION_VIEW)};
    XrCompositionLayerProjection layer = Typed<XrCompositionLayerProjection>(XR_TYPE_COMPOSITION_LAYER_PROJECTION);
    const XrCompositionLayerBaseHeader* layers[1] = {reinterpret_cast<XrCompositionLayerBaseHeader*>(&layer)};
    XrFrameEndInfo end = Typed<XrFrameEndInfo>(XR_TYPE_FRAME_END_INFO);
    // The same predicted time is used to locate the eyes, so the picture matches the moment it is
    // shown.
    end.displayTime = frame.predictedDisplayTime;
    end.environmentBlendMode = XR_ENVIRONMENT_BLEND_MODE_OPAQUE;
    bool ok = true;
    // When the runtime wants no picture, the frame still ends, with zero layers.
    if (frame.shouldRender) {
        XrViewLocateInfo locate = Typed<XrViewLocateInfo>(XR_TYPE_VIEW_LOCATE_INFO);
        locate.viewConfigurationType = XR_VIEW_CONFIGURATION_TYPE_PRIMARY_STEREO;
        locate.displayTime = frame.predictedDisplayTime;
        locate.space = s.space;
        XrViewState viewState = Typed<XrViewState>(XR_TYPE_VIEW_STATE);
        XrView views[2] = {Typed<XrView>(XR_TYPE_VIEW), Typed<XrView>(XR_TYPE_VIEW)};
        uint32_t count = 0;
        ok = XR_SUCCEEDED(xrLocateViews(s.session, &locate, &viewState, 2, &count, views)) && count == 2;
        std::vector<uint32_t> pixels;
        for (int eye = 0; eye < 2 && ok; ++eye) {
            // World to head view first, then head to eye. The member is overwritten for each eye,
            // so after a full frame it holds the second eye's view.
            m_eyeView = Multiply(view, EyeViewOf(views[eye].pose));
            if (eye == 0) {
                // The first eye's orientation stands for the head.
                const XrQuaternionf& q = views[0].pose.orientation;
                m_headPose = EyeRotation(q.x, q.y, q.z, q.w);
            }
            pixels.clear();
            // The upload below reads exactly width times height pixels, so a buffer of another
            // size is refused before a read could run past its end.
            if (!render(eye, m_eyeView, ProjectionOf(views[eye].fov), m_width, m_height, pixels) ||
                pixels.size() != size_t(m_width) * size_t(m_height)) {
                ok = false;
                break;
            }
            uint32_t index = 0;
            XrSwapchainImageWaitInfo wait = Typed<XrSwapchainImageWaitInfo>(XR_TYPE_SWAPCHAIN_IMAGE_WAIT_INFO);
            wait.timeout = XR_INFINITE_DURATION;
            // The order is fixed: acquire picks the image, wait holds until the compositor has
            // finished with it, and only then may it be written and released.
            if (XR_FAILED(xrAcquireSwapchainImage(s.swapchains[eye], nullptr, &index)) ||
                index >= s.images[eye].size() || XR_FAILED(xrWaitSwapchainImage(s.swapchains[eye], &wait))) {
                ok = false;
                break;
            }
            // The image's first row is its bottom one.
            glBindTexture(GL_TEXTURE_2D, s.images[eye][index].image);
            // With a height of 1000, texture row 0 takes picture row 999 and row 999 takes row 0.
            // GL_RGBA with unsigned bytes reads each pixel in memory order, red first.
            for (int y = 0; y < m_height; ++y)
                glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, m_width, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                                pixels.data() + size_t(m_height - 1 - y) * size_t(m_width));
            glBindTexture(GL_TEXTURE_2D, 0);
            ok = XR_SUCCEEDED(xrReleaseSwapchainImage(s.swapchains[eye], nullptr));
            // The compositor corrects for later head movement from these values, so they must be
            // the pose and field the eye was drawn with.
            layerViews[eye].pose = views[eye].pose;
            layerViews[eye].fov = views[eye].fov;
            layerViews[eye].subImage.swapchain = s.swapchains[eye];
            layerViews[eye].subImage.imageRect = {{0, 0}, {m_width, m_height}};
        }
        // The layer is only handed over when both eyes succeeded; otherwise the frame ends empty.
        if (ok) {
            layer.space = s.space;
            layer.viewCount = 2;
            layer.views = layerViews;
            end.layerCount = 1;
            end.layers = layers;
        }
    }
    // xrEndFrame stands before ok in the condition so that it runs even after a failure.
    return XR_SUCCEEDED(xrEndFrame(s.session, &end)) && ok;
}

// Apply runs on every call. Without a running session or a good sync it receives ok = false, which
// clears the previous commands so that movement does not continue on stale values.
void HeadsetSession::PollInput(bool strafeMode, double now)
{
    State& s = *m_state;
    HeadsetInput::Controllers controllers;
    if (s.session != XR_NULL_HANDLE && s.actions != XR_NULL_HANDLE && s.running) {
        XrActiveActionSet active = {s.actions, XR_NULL_PATH};
        XrActionsSyncInfo sync = Typed<XrActionsSyncInfo>(XR_TYPE_ACTIONS_SYNC_INFO);
        sync.countActiveActionSets = 1;
        sync.activeActionSets = &active;
        // xrSyncActions returns XR_SESSION_NOT_FOCUSED, a success code, while another program has
        // the input, so only XR_SUCCESS itself counts.
        controllers.ok = xrSyncActions(s.session, &sync) == XR_SUCCESS;
    }
    if (controllers.ok) {
        for (int hand = 0; hand < 2; ++hand) {
            XrActionStateGetInfo info = Typed<XrActionStateGetInfo>(XR_TYPE_ACTION_STATE_GET_INFO);
            info.action = s.thumbstick;
            info.subactionPath = s.hands[hand];
            XrActionStateVector2f stick = Typed<XrActionStateVector2f>(XR_TYPE_ACTION_STATE_VECTOR2F);
            float* to = hand == 0 ? controllers.thumbLeft : controllers.thumbRight;
            // An inactive stick, or one with a coordinate that is not finite, stays at its default
            // of 0, 0.
            if (XR_SUCCEEDED(xrGetActionStateVector2f(s.session, &info, &stick)) && stick.isActive &&
                std::isfinite(stick.currentState.x) && std::isfinite(stick.currentState.y)) {
                to[0] = std::clamp(stick.currentState.x, -1.0f, 1.0f);
                to[1] = std::clamp(stick.currentState.y, -1.0f, 1.0f);
            }
            controllers.indexTrigger[hand] = HeadsetReadFloat(s.session, s.trigger, s.hands[hand]);
            controllers.handTrigger[hand] = HeadsetReadFloat(s.session, s.squeeze, s.hands[hand]);
        }
        controllers.buttons = (HeadsetReadButton(s.session, s.buttonA) ? HeadsetInput::kButtonA : 0u) |
                              (HeadsetReadButton(s.session, s.buttonB) ? HeadsetInput::kButtonB : 0u);
    }
    input.Apply(controllers, strafeMode, now);
}

// Reading clears the flag, so each request is reported once; several events before a read merge
// into one.
bool HeadsetSession::TakeQuitRequest() { return std::exchange(m_state->quitRequested, false); }
bool HeadsetSession::TakeRecenterRequest() { return std::exchange(m_state->recenterRequested, false); }

// Only z changes sign here, not w as in EyeViewOf. Flipping w transposes a rotation matrix, so
// this result equals the rotation block of the view matrix EyeViewOf builds, the inverse of the
// mirrored orientation.
HeadsetSession::Matrix HeadsetSession::EyeRotation(float x, float y, float z, float w)
{
    z = -z;
    Matrix r{};
    const float rows[3][3] = {{1 - 2 * (y * y + z * z), 2 * (x * y + z * w), 2 * (x * z - y * w)},
                              {2 * (x * y - z * w), 1 - 2 * (x * x + z * z), 2 * (y * z + x * w)},
                              {2 * (x * z + y * w), 2 * (y * z - x * w), 1 - 2 * (x * x + y * y)}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.m[i * 4 + j] = rows[i][j];
    r.m[15] = 1;
    return r;
}

// Gives the position mirrored in z and then negated, which is why x and y change sign and z keeps
// its own. EyeViewOf depends on these signs.
void HeadsetSession::EyeOffsetInches(const float metres[3], float inches[3])
{
    constexpr float kInchesPerMetre = 39.37008f;
    inches[0] = -metres[0] * kInchesPerMetre;
    inches[1] = -metres[1] * kInchesPerMetre;
    inches[2] = metres[2] * kInchesPerMetre;
}

// Takes the tangents of the four half angles and returns, in radians, a symmetric field wide
// enough for the largest: 1.0, 1.2, 0.9 and 1.1 give 2 * atan(1.2), about 1.75 or 100 degrees.
float HeadsetSession::FieldOfView(float up, float down, float left, float right)
{
    return 2 * std::atan(std::max(std::max(up, down), std::max(left, right)));
}

void HeadsetSession::Close()
{
    if (!m_state)
        return;
    State& s = *m_state;
    // Children go before their parents: swapchains, actions and space first, then the session, and
    // the instance last, since destroying a parent invalidates the handles made from it.
    for (XrSwapchain& chain : s.swapchains)
        if (chain != XR_NULL_HANDLE) {
            xrDestroySwapchain(chain);
            chain = XR_NULL_HANDLE;
        }
    if (s.actions != XR_NULL_HANDLE)
        xrDestroyActionSet(s.actions);
    if (s.space != XR_NULL_HANDLE)
        xrDestroySpace(s.space);
    if (s.session != XR_NULL_HANDLE) {
        if (s.running)
            xrEndSession(s.session);
        xrDestroySession(s.session);
    }
    if (s.instance != XR_NULL_HANDLE)
        xrDestroyInstance(s.instance);
    // Nulls all the handles and clears the flags, so a second Close, such as the destructor's,
    // does nothing, and SubmitFrame returns false. Requests not yet taken are dropped too.
    s = State();
}
