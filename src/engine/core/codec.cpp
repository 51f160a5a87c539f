/*
 * Turns Value trees into C++ objects and back. ReadRecord takes the type's description and hands
 * each member to ReadMember, which finds the field and calls its kind's read function. The same
 * context travels down through nested reads, and its source decides how lenient they are: json
 * takes numbers written as strings and skips unknown members, while content does neither. Failures
 * travel upwards as DataError and gain the record and field name on the way, until a ReadRecord
 * with onError set reports them and carries on. Writing needs no context.
 */
#include "engine/core/codec.hpp"

#include <fmt/format.h>

#include <charconv>

#include "engine/core/log.hpp"
#include "engine/core/type.hpp"

namespace zv {
namespace {

using Source = ReadContext::Source;

// JSON has no literals for NaN and the infinities, so outside data spells them as strings. Text
// that doesn't parse as a number is left to AsNumber, as is anything that isn't a string.
double ReadNumber(const Value& value, const ReadContext& context) {
  if (!value.IsString() || context.source == Source::content) return value.AsNumber();
  const std::string& text = value.AsString();
  if (text == "NaN") return NAN;
  if (text == "Infinity" || text == "-Infinity") return text[0] == '-' ? -INFINITY : INFINITY;
  const auto number = ParseDouble(text);
  return number ? *number : value.AsNumber();
}

/// Reads a list, named members or one number into as many floats as `names` has letters.
void ReadFloats(float* out, std::string_view names, const Value& value, ReadContext& context) {
  // A list must match in length exactly, while a map may leave letters out: {x: 2} sets only x and
  // the other floats keep what they held before the read.
  if (value.IsList() && value.AsList().size() != names.size()) {
    ReadContext::Fail(value, fmt::format("expected {} numbers", names.size()));
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    const Value* part = value.IsList()  ? &value.AsList()[i]
                        : value.IsMap() ? value.Find(names.substr(i, 1))
                                        : &value;
    if (part) Codec<float>::Read(out[i], *part, context);
  }
}

Value WriteFloats(const float* in, std::string_view names) {
  Value map;
  for (std::size_t i = 0; i < names.size(); ++i) map.Set(names.substr(i, 1), in[i]);
  return map;
}

Vec4 ReadHexColor(const Value& value) {
  // A colour without alpha, "#RRGGBB", is completed with "ff" and so becomes opaque.
  const std::string text = value.AsString().size() == 7 ? value.AsString() + "ff" : value.AsString();
  std::uint32_t bits = 0;
  const char* end = text.data() + text.size();
  // The length is tested first, so text[0] exists, and from_chars must stop exactly at the end,
  // which rejects a non-hex character anywhere in the eight digits. "#80ff0040" then splits into
  // 128, 255, 0 and 64, or about 0.5, 1, 0 and 0.25.
  if (text.size() != 9 || text[0] != '#' || std::from_chars(text.data() + 1, end, bits, 16).ptr != end) {
    ReadContext::Fail(value, fmt::format("'{}' is no colour", value.AsString()));
  }
  return Vec4(bits >> 24, bits >> 16 & 0xFF, bits >> 8 & 0xFF, bits & 0xFF) / 255.0f;
}

/// A field of a record, or of one of its bases, by the name that a document gives it.
Bound<FieldInfo> FindField(const TypeInfo& type, void* record, std::string_view name, Source source) {
  for (const FieldInfo& field : type.fields) {
    if (field.name == name && (field.inJson || source == Source::content)) return {&field, record};
  }
  // Offsets count from the record that declares the field, so the pointer is moved to the base
  // with toBase and returned together with the field.
  const TypeInfo* base = type.Base();
  const auto inherited = base ? FindField(*base, type.toBase(record), name, source) : Bound<FieldInfo>();
  if (inherited.info || source == Source::content) return inherited;
  // Only json gets here, once no exact name was found in this type or its bases. Trying this loop
  // earlier would let a field that differs in case hide an inherited one that matches exactly.
  for (const FieldInfo& field : type.fields) {
    if (field.inJson && EqualsIgnoringCase(field.name, name)) return {&field, record};
  }
  return {};
}

// Reports each non-empty string, also inside nested lists, as a name that must exist. An empty
// string names nothing and is passed over.
void RequireNames(const FieldInfo& field, const Value& value, const ReadContext& context) {
  if (value.IsString() && !value.AsString().empty()) context.Require(field.names, value);
  if (!value.IsList()) return;
  for (const Value& item : value.AsList()) RequireNames(field, item, context);
}

void ReadMember(const TypeInfo& type, void* record, const Value::Member& member, ReadContext& context) {
  const auto& [name, value] = member;
  const auto [field, self] = FindField(type, record, name, context.source);
  if (!field) {
    if (context.source == Source::json) return;
    ReadContext::Fail(value, fmt::format("{} has no field '{}'", type.name, name));
  }
  try {
    field->kind->read(static_cast<char*>(self) + field->offset, value, context);
  } catch (const DataError& error) {
    // Each level appends its own place, so a nested failure reads from the inside out, as in
    // "expected a whole number in range (in Inner.count) (in Outer.inner)".
    throw DataError(fmt::format("{} (in {}.{})", error.what(), type.name, name));
  }
  if (!field->names.empty()) RequireNames(*field, value, context);
}

}  // namespace

// The plain context knows no objects: a null reference reads as null, and every other one fails.
Tracked* ReadContext::Resolve(const Value& reference, Accepts, const std::type_info&) {
  if (!reference.IsNull()) Fail(reference, "only scenes and templates can refer to objects");
  return nullptr;
}

void ReadContext::Require(std::string_view kind, const Value& name) const {
  if (onRequire) onRequire(kind, name);
}

void ReadContext::Fail(const Value& at, std::string_view problem) {
  if (!at.origin) throw DataError(std::string(problem));
  throw DataError(fmt::format("{}:{}: {}", at.origin->file, at.origin->line, problem));
}

// Null, like a member that the document leaves out, keeps what the record already holds, so
// defaults set before the read survive.
void ReadRecord(const std::type_info& type, void* record, const Value& value, ReadContext& context) {
  const TypeInfo& info = TypeOf(type);
  if (value.IsNull()) return;
  for (const Value::Member& member : value.AsMap()) {
    try {
      ReadMember(info, record, member, context);
    } catch (const DataError& error) {
      // A nested record read with the same context catches its own failures here first. With
      // onError set, one bad member therefore costs only that member, and the records around it
      // read on.
      if (!context.onError) throw;
      context.onError(error);
    }
  }
}

Value WriteRecord(const std::type_info& type, const void* record) {
  Value::Map members;
  TypeOf(type).ForEachField(const_cast<void*>(record), [&](const FieldInfo& field, void* at) {
    if (field.inJson) members.emplace_back(field.name, field.kind->write(at));
  });
  return members;
}

void RemapRecord(const std::type_info& type, void* record, const RefMap& map) {
  TypeOf(type).ForEachField(record, [&](const FieldInfo& field, void* at) {
    if (field.kind->remap) field.kind->remap(at, map);
  });
}

// Names are tried before numbers. A number only has to fit in an int; it need not belong to a
// named value.
std::int64_t ReadEnum(const std::type_info& type, const Value& value, ReadContext& context) {
  const auto named = value.IsString() ? EnumValue(type, value.AsString()) : std::nullopt;
  if (named) return *named;
  if (value.IsString() && !ParseInt(value.AsString())) {
    ReadContext::Fail(value, fmt::format("'{}' is no {}", value.AsString(), ReadableName(type)));
  }
  return ReadInteger(value, context, INT32_MIN, INT32_MAX);
}

std::int64_t ReadInteger(const Value& value, ReadContext& context, std::int64_t min, std::int64_t max) {
  std::optional<std::int64_t> number;
  if (value.IsInteger()) {
    number = value.AsInteger();
  } else if (value.IsString() && context.source == Source::json) {
    number = ParseLong(value.AsString());
  } else if (const double real = value.AsNumber(); real == std::trunc(real) && std::abs(real) < 0x1p63) {
    number = static_cast<std::int64_t>(real);
  }
  // The caller's limits guard its narrowing cast: 300 read into an 8-bit unsigned field fails here
  // instead of wrapping to 44.
  if (!number || *number < min || *number > max) ReadContext::Fail(value, "expected a whole number in range");
  return *number;
}

// From json, 0 and other integers read as false and true, and strings go through ParseBool. When
// that gives nothing, AsBool decides, as it does for content.
void Codec<bool>::Read(bool& out, const Value& value, ReadContext& context) {
  std::optional<bool> lenient;
  if (context.source == Source::json && value.IsInteger()) lenient = value.AsInteger() != 0;
  if (context.source == Source::json && value.IsString()) lenient = ParseBool(value.AsString());
  out = lenient ? *lenient : value.AsBool();
}

Value Codec<bool>::Write(const bool& in) {
  return in;
}

void Codec<float>::Read(float& out, const Value& value, ReadContext& context) {
  out = static_cast<float>(ReadNumber(value, context));
}

Value Codec<float>::Write(const float& in) {
  return in;
}

void Codec<double>::Read(double& out, const Value& value, ReadContext& context) {
  out = ReadNumber(value, context);
}

Value Codec<double>::Write(const double& in) {
  return in;
}

void Codec<std::string>::Read(std::string& out, const Value& value, ReadContext&) {
  // Numbers and booleans become their JSON text, so 5 reads as "5" and true as "true".
  out = value.IsNull() ? "" : value.IsNumber() || value.IsBool() ? WriteJson(value) : value.AsString();
}

Value Codec<std::string>::Write(const std::string& in) {
  return in;
}

void Codec<Vec2>::Read(Vec2& out, const Value& value, ReadContext& context) {
  ReadFloats(&out[0], "xy", value, context);
}

Value Codec<Vec2>::Write(const Vec2& in) {
  return WriteFloats(&in[0], "xy");
}

void Codec<Vec3>::Read(Vec3& out, const Value& value, ReadContext& context) {
  ReadFloats(&out[0], "xyz", value, context);
}

Value Codec<Vec3>::Write(const Vec3& in) {
  return WriteFloats(&in[0], "xyz");
}

void Codec<Vec4>::Read(Vec4& out, const Value& value, ReadContext& context) {
  ReadFloats(&out[0], "xyzw", value, context);
}

Value Codec<Vec4>::Write(const Vec4& in) {
  return WriteFloats(&in[0], "xyzw");
}

void Codec<Color>::Read(Color& out, const Value& value, ReadContext& context) {
  Vec4 channels(1);
  if (value.IsString()) {
    channels = ReadHexColor(value);
  } else {
    // Channels start at 1, so alpha stays opaque unless it is given. The number 0.5 fills only r,
    // g and b and gives an opaque grey; read as "rgba" it would also halve the alpha.
    const bool opaque = value.IsNumber() || (value.IsList() && value.AsList().size() == 3);
    ReadFloats(&channels[0], opaque ? "rgb" : "rgba", value, context);
  }
  out = {channels.r, channels.g, channels.b, channels.a};
}

Value Codec<Color>::Write(const Color& in) {
  const Vec4 channels = in.Rgba();
  return WriteFloats(&channels[0], "rgba");
}

void Codec<DateTime>::Read(DateTime& out, const Value& value, ReadContext&) {
  const auto date = DateTime::Parse(value.AsString());
  if (!date) ReadContext::Fail(value, fmt::format("'{}' is no date", value.AsString()));
  out = *date;
}

Value Codec<DateTime>::Write(const DateTime& in) {
  return in.ToIso();
}

void Codec<Value>::Read(Value& out, const Value& value, ReadContext&) {
  out = value;
}

Value Codec<Value>::Write(const Value& in) {
  return in;
}

void Codec<std::any>::Read(std::any& out, const Value& value, ReadContext& context) {
  if (value.IsNull()) {
    out.reset();
  } else if (value.IsBool()) {
    out = value.AsBool();
  } else if (value.IsInteger()) {
    out = FromValue<int>(value);
  } else if (value.IsNumber()) {
    out = FromValue<float>(value);
  } else if (value.IsList()) {
    Codec<Args>::Read(out.emplace<Args>(), value, context);
  } else {
    out = value.AsString();
  }
}

Value Codec<std::any>::Write(const std::any& in) {
  if (!in.has_value()) return {};
  if (const auto* flag = std::any_cast<bool>(&in)) return *flag;
  if (const auto* whole = std::any_cast<int>(&in)) return *whole;
  if (const auto* single = std::any_cast<float>(&in)) return *single;
  if (const auto* list = std::any_cast<Args>(&in)) return ToValue(*list);
  // any_cast matches the exact type only, so other numeric types end up here and are converted by
  // ToNumber; what has no number is written as text.
  const auto number = ToNumber(in);
  return number ? Value(*number) : Value(ToText(in));
}

}  // namespace zv
