/*
 * Finds images by a linear scan over the nodes and counts how many users each has. A SkinImage
 * acquires one use and gives it back once, whether by reset, move or destruction.
 */
#include "image_cache.h"

namespace quavrel::toolkit {

const Surface& ImageCache::Acquire(std::string_view fileName) {
  for (Node& node : nodes_) {
    if (node.name == fileName) {
      ++node.useCount;
      return *node.image;
    }
  }
  auto image = device_ ? device_->CreateSurface() : std::make_unique<Surface>();
  image->Load(std::string(fileName));  // a failed load leaves the image empty
  // Growing the vector moves only the owning pointers, not the Surfaces, so references handed out
  // earlier stay valid.
  nodes_.push_back(Node{1, std::string(fileName), std::move(image)});
  return *nodes_.back().image;
}

void ImageCache::Release(const Surface& image) {
  for (Node& node : nodes_) {
    if (node.image.get() == &image) {
      --node.useCount;
      return;
    }
  }
}

int ImageCache::UseCount(std::string_view fileName) const {
  for (const Node& node : nodes_)
    if (node.name == fileName) return node.useCount;
  return -1;
}

SkinImage& SkinImage::operator=(SkinImage&& other) noexcept {
  // Without this test a self-assignment would release the image and then copy back the nulls that
  // Reset left.
  if (this != &other) {
    Reset();
    cache_ = other.cache_;
    image_ = other.image_;
    other.cache_ = nullptr;
    other.image_ = nullptr;
  }
  return *this;
}

const Surface& SkinImage::Image() const {
  static const Surface kNoImage;
  return image_ ? *image_ : kNoImage;
}

void SkinImage::Reset() {
  if (cache_ && image_) cache_->Release(*image_);
  cache_ = nullptr;
  image_ = nullptr;
}

}  // namespace quavrel::toolkit
