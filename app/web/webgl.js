// WebGL lets the page's thread wait on no fence: a wait is only a look at whether the GPU
// is done (the browser itself keeps frames from piling up).
mergeInto(LibraryManager.library, {
  glClientWaitSync: function(sync, flags, timeoutLo, timeoutHi) {
    return GLctx.clientWaitSync(GL.syncs[sync], flags, 0);
  },
});
