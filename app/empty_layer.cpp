// Keeps a layer's object library non-empty while its folder has no sources yet.
namespace quillmere_empty_layer {}
