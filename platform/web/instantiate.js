// Linked into quorby.js ahead of emscripten's loader (--pre-js): how the program is instantiated. Its
// bytes come from the page, which asks for them first (or are fetched here, on a page that did not),
// and are compiled and instantiated at once, in the task they arrive in: the browser compiles each
// function at its first call, so the compile takes about a millisecond, where the asynchronous calls
// would wait behind the page's other tasks and its first frame. A browser that refuses a synchronous
// compile gets the asynchronous one.
Module.instantiateWasm = (imports, receive) => {
  const bytes = window.quorbyProgramBytes ||
    fetch('quorby.wasm', { credentials: 'same-origin' }).then((response) => {
      if (!response.ok) throw new Error(`quorby.wasm: ${response.status} ${response.statusText}`);
      return response.arrayBuffer();
    });
  bytes
    .then((buffer) => {
      let module;
      let instance;
      try {
        module = new WebAssembly.Module(buffer);
        instance = new WebAssembly.Instance(module, imports);
      } catch (err) {
        return WebAssembly.instantiate(buffer, imports).then((result) => receive(result.instance, result.module));
      }
      return receive(instance, module);
    })
    .catch((err) => console.error(err));
  return {};
};
