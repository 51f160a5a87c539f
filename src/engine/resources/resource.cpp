/*
 * Makes a template or data asset out of a document and holds it without its static type. A
 * document without "type" is a template, and any other names the type of its record. Load shares
 * assets through the cache of Resources, while Build makes a new record at each call and lets
 * errors through.
 */
#include "engine/resources/resource.hpp"

#include "engine/scene/scenes.hpp"

namespace zv {
namespace {

const TypeInfo* AssetTypeOf(const Value& document) {
  const Value* name = document.Find("type");
  return name && name->IsString() ? FindType(name->AsString()) : nullptr;
}

}  // namespace

Resource Resource::Load(std::string_view path) {
  const auto document = Resources::ReadDocument(path);
  // A document with "objects" is neither a template nor an asset, and gives an empty Resource.
  if (!document || document->Find("objects")) return {};
  if (!document->Find("type")) return LoadTemplate(path);
  Resource resource;
  if (const TypeInfo* type = AssetTypeOf(*document)) {
    resource.type_ = type->type;
    resource.asset_ = Resources::Load(*type->type, path);
  }
  return resource;
}

Resource Resource::Build(const Value& document) {
  if (!document.Find("type")) return BuildTemplate(document);
  ReadContext context(ReadContext::Source::content);
  const DataAsset asset = ReadDataAsset(document, context);
  Resource resource;
  resource.type_ = asset.type->type;
  resource.asset_ = asset.record;
  return resource;
}

bool Resource::Is(const std::type_info& type) const {
  return type == typeid(Object) ? object_ != nullptr : AssetAs(type) != nullptr;
}

// An empty Resource returns null before type_, which may be null, is read. A type other than the
// record's own goes through Cast, which finds the matching part of the record or null.
void* Resource::AssetAs(const std::type_info& type) const {
  if (!asset_ || *type_ == type) return asset_.get();
  const TypeInfo* own = FindType(*type_);
  return own ? own->Cast(asset_.get(), type) : nullptr;
}

}  // namespace zv
