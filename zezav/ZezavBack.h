#pragma once

// The background photograph of a photo design: the picture and the one-quad model that shows
// it over the photo plane, x from 0 to 200 times the picture's aspect ratio and z from 0 to
// 200. The open design of the photo program owns one; the 3D program's designs have none.
#include "core/Mat4.h"
#include "core/ResourceRef.h"

#include <cstdint>
#include <string>

class Model;
class Scene;
class Texture;

// What a picture of the given size makes of the photo plane. A picture with a side of 0 (a
// broken file) counts as square, so that no size becomes infinite.
struct BackPictureFrame
{
    float aspect = 1.0f;
    // The drawing's width (unclamped) and the ground's width (clamped into 120 .. 36000).
    float width = 200.0f;
    float groundWidth = 200.0f;
    // The part of the texture the picture covers; less than 0..1 when it was padded.
    float uMin = 0.0f, uMax = 1.0f, vMin = 0.0f, vMax = 1.0f;
};
BackPictureFrame MeasureBackPicture(uint32_t pictureWidth, uint32_t pictureHeight, uint32_t textureWidth,
                                    uint32_t textureHeight, bool padded);
// The quad's root matrix: scale (W, 1, 200), then translate (W / 2, 0, 100).
Mat4 BackPicturePlacement(float aspect);

class ZezavBack
{
public:
    static constexpr const wchar_t* kDefaultPicture = L"data\\default\\default_backpicture.jpg";
    static constexpr uint32_t kPictureFlags = 6;

    // Loads the default picture and makes the empty quad model "photoback" + number; the
    // design is the one whose ground and settings follow the picture (none: the open design).
    explicit ZezavBack(Scene* design = nullptr);
    ~ZezavBack();
    ZezavBack(const ZezavBack&) = delete;
    ZezavBack& operator=(const ZezavBack&) = delete;

    // Loads the picture and fits the design to it: print scales 1, "DrawingSize", the ground,
    // the views and every mask follow it.
    void SetPicture(const std::wstring& path);
    // SetPicture with the design's "BackPicTex", or the default picture when it is empty.
    void SetDefaultPicture();
    // Places the quad over the photo plane (flagging the model only when the place changed)
    // and draws it.
    void Draw();

    Texture* Picture() const;
    Model* GetModel() const;
    // The picture's frame of the photo plane, from the loaded picture.
    BackPictureFrame Frame() const;

private:
    void BuildQuad();

    Scene* m_design = nullptr;
    ResourceRef m_picture;
    ResourceRef m_model;
};
