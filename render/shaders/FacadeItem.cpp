#include "render/shaders/FacadeItem.h"

#include "core/Mat4.h"
#include "objects/DesignHost.h"
#include "render/RenderHost.h"
#include "platform/gpu/GpuTextureView.h"
#include "render/CubeTexture.h"

#include <cstring>

namespace {
gpu::TextureView* DefaultCube()
{
    CubeTexture* cube = TheDesignHost().LoadCubeTexture(L"data\\default\\default_cube.dds", 0);
    return cube ? cube->view : nullptr;
}
} // namespace

FacadeItem::~FacadeItem()
{
    gpu::SafeRelease(cube);
}

void FacadeItem::Reset()
{
    MeshItem::Reset();
    gpu::SafeRelease(cube);
}

void FacadeItem::SetCube(gpu::TextureView* view)
{
    if (view == cube)
        return;
    if (view)
        view->AddRef();
    gpu::SafeRelease(cube);
    cube = view;
}

void FacadeItem::Fill(int32_t slot, Object* owner_, Model* model_, Part* part_, const ModelMesh* mesh_,
                      float sortKey_, const Mat4& world)
{
    MeshItem::Fill(slot, owner_, model_, part_, mesh_, sortKey_, world);
    // Every request sets all three: an item taken from the pool must not keep the matrices
    // and cube of the opening it drew before. The wall object's facade matrix and cube join
    // here with the wall object's facade.
    Mat4 transposed = world;
    Mat4Transpose(transposed);
    std::memcpy(matrices, transposed.m, sizeof transposed.m);
    Mat4 facade = kIdentityMatrix;
    CubeTexture* room = nullptr;
    const bool own = owner_ && TheRenderHost().FacadeOf(owner_, facade, room);
    if (own)
        Mat4Transpose(facade);
    std::memcpy(matrices + 16, own ? facade.m : kIdentityMatrix.m, sizeof facade.m);
    SetCube(room && room->view ? room->view : DefaultCube());
    instanceable = false;
}
