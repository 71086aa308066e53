/*
 * Turns manifest entries into files, one kind after another, with everything going through the
 * shared `OutputDirectory`. Pictures are drawn in memory and then saved by SDL_image at a path the
 * directory has prepared, while other contents are built as bytes or text and written directly.
 * The first failure stops the run: its reason is copied from the failing helper into `error_`
 * under the entry's file name, and files already written stay on disk.
 */
#include "PackageWriter.h"

#include <SDL_image.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "AtlasPacker.h"
#include "DictionaryWriter.h"
#include "ParticleWriter.h"
#include "SkeletonWriter.h"
#include "SoundWriter.h"

namespace assetgen {

PackageWriter::PackageWriter(OutputDirectory& out, PictureRenderer& pictures, std::string fontDirectory)
    : out_(out), pictures_(pictures), fontDirectory_(std::move(fontDirectory)) {}

bool PackageWriter::fail(const std::string& name, const std::string& why) {
  error_ = name + ": " + why;
  return false;
}

bool PackageWriter::write(const Manifest& manifest) {
  for (const ImageEntry& entry : manifest.images) {
    if (!writeImage(entry)) return false;
  }
  for (const SoundEntry& entry : manifest.sounds) {
    if (!out_.write(entry.file, makeWav(entry.seconds, entry.toneHz))) return fail(entry.file, out_.error());
  }
  for (const ParticleEntry& entry : manifest.particles) {
    if (!out_.write(entry.file, particleListText(entry))) return fail(entry.file, out_.error());
  }
  for (const SkeletonEntry& entry : manifest.skeletons) {
    if (!writeSkeleton(entry)) return false;
  }
  for (const DictionaryEntry& entry : manifest.dictionaries) {
    if (!out_.write(entry.file, dictionaryText(entry))) return fail(entry.file, out_.error());
  }
  for (const FontEntry& entry : manifest.fonts) {
    if (!writeFont(entry)) return false;
  }
  return true;
}

bool PackageWriter::savePng(SDL_Surface* surface, const std::string& name) {
  // SDL_image opens the path itself and makes no folders, so `prepare` has to run before the save.
  std::string path = out_.prepare(name);
  if (path.empty()) return fail(name, out_.error());
  if (IMG_SavePNG(surface, path.c_str()) != 0)
    return fail(name, std::string("cannot be saved: ") + IMG_GetError());
  return true;
}

bool PackageWriter::writeImage(const ImageEntry& entry) {
  SurfacePtr surface = pictures_.render(entry.picture);
  if (!surface) return fail(entry.file, pictures_.error());
  return savePng(surface.get(), entry.file);
}

bool PackageWriter::writeSkeleton(const SkeletonEntry& entry) {
  std::vector<AtlasPiece> pieces;
  // Pieces are added in slot order, and the blit loop reads `layout.places[i]` for `slots[i]`; the
  // packer must therefore return its places in that same order, or pictures land in other slots'
  // areas.
  for (const SlotEntry& slot : entry.slots)
    pieces.push_back({slot.name, slot.picture.width, slot.picture.height});
  AtlasLayout layout = packAtlas(pieces);

  SurfacePtr page(SDL_CreateRGBSurfaceWithFormat(0, layout.width, layout.height, 32, SDL_PIXELFORMAT_RGBA32));
  if (!page) return fail(entry.pageFile(), std::string("cannot make a surface: ") + SDL_GetError());
  // Pixels that no piece covers stay fully transparent.
  SDL_FillRect(page.get(), nullptr, SDL_MapRGBA(page->format, 0, 0, 0, 0));
  for (size_t i = 0; i < entry.slots.size(); ++i) {
    SurfacePtr piece = pictures_.render(entry.slots[i].picture);
    if (!piece) return fail(entry.pageFile(), pictures_.error());
    // Copied as they are: the page keeps each picture's own alpha.
    SDL_SetSurfaceBlendMode(piece.get(), SDL_BLENDMODE_NONE);
    // The blit takes only x and y from `where`; the size comes from the piece, which is rendered
    // at the width and height given to the packer.
    SDL_Rect where{layout.places[i].x, layout.places[i].y, piece->w, piece->h};
    if (SDL_BlitSurface(piece.get(), nullptr, page.get(), &where) != 0)
      return fail(entry.pageFile(),
                  std::string("cannot place ") + entry.slots[i].name + ": " + SDL_GetError());
  }
  if (!savePng(page.get(), entry.pageFile())) return false;
  if (!out_.write(entry.atlasFile(), atlasText(entry.pageFile(), layout)))
    return fail(entry.atlasFile(), out_.error());
  if (!out_.write(entry.jsonFile(), skeletonJsonText(entry))) return fail(entry.jsonFile(), out_.error());
  return true;
}

bool PackageWriter::writeFont(const FontEntry& entry) {
  const std::string source = fontDirectory_ + "/" + entry.from;
  std::ifstream in(source, std::ios::binary);
  if (!in) return fail(entry.file, "the installed font " + source + " cannot be read");
  // Stream-buffer iterators copy raw bytes without skipping whitespace, and the extra parentheses
  // keep this from being parsed as a function declaration.
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.empty()) return fail(entry.file, "the installed font " + source + " is empty");
  if (!out_.write(entry.file, bytes)) return fail(entry.file, out_.error());
  return true;
}

}  // namespace assetgen
