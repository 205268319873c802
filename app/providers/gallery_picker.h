#pragma once

#include "services/images/image_service.h"

namespace quillmere {

class ImagePickerClient;

// The image service's gallery, answered by the desktop's picker: its copy in the picks folder,
// or none with the picker's reason. The picker must outlive the function.
ImageService::GalleryPicker galleryPickerFor(const ImagePickerClient& picker);

} // namespace quillmere
