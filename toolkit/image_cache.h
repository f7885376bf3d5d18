#pragma once
// Skin images by file name: loaded on first use, shared by every widget that names
// the same file (byte-for-byte, case-sensitive), kept until the cache dies.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "surface.h"

namespace quavrel::toolkit {

class ImageCache {
 public:
  explicit ImageCache(DisplayDevice* device = nullptr) : device_(device) {}
  ImageCache(const ImageCache&) = delete;
  ImageCache& operator=(const ImageCache&) = delete;

  // Surfaces of later loads are created through this device.
  void SetDevice(DisplayDevice* device) { device_ = device; }

  // The image loaded from `fileName`, loading it on first use. A file that cannot be
  // read still gets its entry, with an empty image that draws nothing.
  const Surface& Acquire(std::string_view fileName);
  // Ends one use of an image; the image itself stays loaded.
  void Release(const Surface& image);

  // Uses of the image named `fileName`, or -1 when it was never acquired.
  int UseCount(std::string_view fileName) const;
  std::size_t Size() const { return nodes_.size(); }

 private:
  struct Node {
    int useCount;
    std::string name;
    std::unique_ptr<Surface> image;
  };
  DisplayDevice* device_;
  std::vector<Node> nodes_;  // in order of first use
};

// One widget's use of a cached image: acquired on construction, released on
// destruction. An unset SkinImage stands for an empty image.
class SkinImage {
 public:
  SkinImage() = default;
  SkinImage(ImageCache& cache, std::string_view fileName)
      : cache_(&cache), image_(&cache.Acquire(fileName)) {}
  ~SkinImage() { Reset(); }
  SkinImage(SkinImage&& other) noexcept : cache_(other.cache_), image_(other.image_) {
    other.cache_ = nullptr;
    other.image_ = nullptr;
  }
  SkinImage& operator=(SkinImage&& other) noexcept;
  SkinImage(const SkinImage&) = delete;
  SkinImage& operator=(const SkinImage&) = delete;

  const Surface& Image() const;
  void Reset();

 private:
  ImageCache* cache_ = nullptr;
  const Surface* image_ = nullptr;
};

}  // namespace quavrel::toolkit
