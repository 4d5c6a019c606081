// The host library is assembled from its layers; this file only gives the target a source.
