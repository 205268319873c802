/*
 * Adapts the platform image picker to the function shape the image service calls, passing back
 * either a path or an error text.
 */
#include "providers/gallery_picker.h"

#include "platform/image_picker_client.h"

namespace quillmere {

namespace {

QCoro::Task<ImageService::GalleryPick> pickForUpload(const ImagePickerClient& picker, int maxSide, int quality)
{
    const ImagePickRequest request{maxSide, maxSide, quality};
    // The request and the pending task are locals of the coroutine, so both stay alive while it is
    // suspended.
    auto picking = picker.pickImage(request);
    const ImagePickResult pick = co_await std::move(picking);
    if (pick.picked())
        co_return ImageService::GalleryPick{pick.path, {}};
    co_return ImageService::GalleryPick{std::nullopt, pick.errorText};
}

} // namespace

ImageService::GalleryPicker galleryPickerFor(const ImagePickerClient& picker)
{
    return [&picker](int maxSide, int quality) { return pickForUpload(picker, maxSide, quality); };
}

} // namespace quillmere
