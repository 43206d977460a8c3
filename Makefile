# The two commands of the README, and a plain build.
.PHONY: run test build clean

run:
	scripts/run

test:
	scripts/test

build:
	scripts/build

clean:
	rm -rf build
