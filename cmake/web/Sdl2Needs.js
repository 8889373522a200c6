// SDL 2.26's browser code calls two helpers of emscripten's runtime that
// emscripten 3.1.6 has but only links when something asks for them by name.
mergeInto(LibraryManager.library, {
  chomp_sdl2_needs__deps: ['$autoResumeAudioContext', '$dynCall'],
  chomp_sdl2_needs: function() {},
});
